#pragma once
// Condition red dots: a RedDot::RedDotItem badge names red-dot types and ids; the manager answers per type
// with a condition (RedDotBase) over the player state. The conditions are the three make-up unread ones,
// all reading the save's `MakeUpUnRead` list.
//
//   RedDot::RedDotManager::Instance().Initilize();          // when the main screen initialises
//   bool show = manager.Check({RedDotType::MakeUpUnReadItem}, {itemId});
//   manager.NotifyAll(RedDotType::MakeUpUnReadItem);          // after the unread list changed
//   manager.RemoveAllRedDot();                                // clears the list, hides every make-up badge
//
// A type without a condition checks false. Reads the player state and config tables installed in
// UIServices (without them every condition is false). Lives for the process. Main thread only.

#include "platform/core/ObjectRef.h"

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <vector>

namespace orvel::ui::RedDot {

class RedDotItem;

enum class RedDotType : int32_t {
    None = 0,
    MakeUpUnReadSystem = 1,
    MakeUpUnReadType = 2,
    MakeUpUnReadItem = 3,
};

class RedDotBase {
public:
    virtual ~RedDotBase() = default;
    virtual bool ShowRedDot(std::span<const int> ids) const { return false; }
};

// The glam room has unread items and is open (its unlock task reached); ids are ignored.
class RedDotMakeUpUnReadSystem : public RedDotBase {
public:
    bool ShowRedDot(std::span<const int> ids) const override;
};

// Some unread item is of one of the given make-up sub-types.
class RedDotMakeUpUnReadType : public RedDotBase {
public:
    bool ShowRedDot(std::span<const int> ids) const override;
};

// The first given id is unread (further ids are not looked at).
class RedDotMakeUpUnReadItem : public RedDotBase {
public:
    bool ShowRedDot(std::span<const int> ids) const override;
};

class RedDotManager {
public:
    static RedDotManager& Instance();

    void Initilize();
    void RegisterRedDot(std::span<const RedDotType> types, RedDotItem& badge);
    void RegisterRedDot(RedDotType type, RedDotItem& badge);
    // Removes the badge from the first type list that holds it.
    void UnRegisterRedDot(RedDotItem& badge);
    bool Check(std::span<const RedDotType> types, std::span<const int> ids) const;
    bool Check(RedDotType type, std::span<const int> ids) const;
    void NotifyAll(RedDotType type);
    void RemoveAllRedDot();

private:
    std::map<RedDotType, std::unique_ptr<RedDotBase>> RedDotConditionDict;
    std::map<RedDotType, std::vector<platform::ObjectRef<RedDotItem>>> RedDotObjDict;
};

} // namespace orvel::ui::RedDot
