#include "profile/ProfileComposition.h"

#include "shell/storage/LocalData.h"

namespace orvel::profile {

ProfileComposition::ProfileComposition(ProfileCompositionOptions options)
    : m_options(std::move(options)),
      m_cards({.filter = m_options.filter, .languageId = [this] {
                   const shell::LocalData* local = m_options.localData ? m_options.localData() : nullptr;
                   return local != nullptr ? local->curLanguageID() : -1;
               }}) {}

ProfileComposition::~ProfileComposition() = default;

} // namespace orvel::profile
