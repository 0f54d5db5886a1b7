#pragma once
// The development server's markup world (the --markup switch): every name and free text its replies carry
// comes wrapped in rich-text markup, a 90 unit red word. A screen that drew such text as rich text would
// show it styled; one that shows it as written shows the tags.
//
//   AddWorldMarkup(server);   // once every route of the game API is in place
//
// A text is a name or a free text by its field name (Name, GuildName, SenderName, AttackName, Title, Desc,
// Content) and when it holds a letter: a Content without one (a gift count) or a JSON document is data and
// stays as it is, and so does every other field (ids, keys, tokens). Thread-safe (no state).

#include "support/GameServerFake.h"

#include <google/protobuf/message.h>

#include <cstddef>
#include <string>
#include <string_view>

namespace orvel::tools::devserver {

inline constexpr std::string_view kMarkupOpen = "<size=90><color=red>";
inline constexpr std::string_view kMarkupClose = "</color></size>";

// Whether a text of the field `fieldName` is a name or free text that gets the markup.
bool TakesMarkup(std::string_view fieldName, std::string_view text);
// Wraps every such text of the message and the messages inside it; returns how many.
size_t MarkUpTexts(google::protobuf::Message& message);
// Every game API path answers with the texts of its reply marked up (a reply that does not unpack, or an
// error status, goes out as it was).
void AddWorldMarkup(test::GameServerFake& server);

} // namespace orvel::tools::devserver
