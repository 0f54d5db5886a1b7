/*
 * Recognises repeated entry fields that act as ordered maps and restores the one-entry-per-key
 * rule in them at any depth. The shape test, IsOrderedMapEntry, decides everything else: which
 * fields count as maps, and which message types are worth walking. NormalizeOrderedMaps recurses
 * through a message, prunes types that cannot contain an ordered map, and has NormalizeField
 * repair each one it meets. The only shared state is the mutex-guarded cache of those pruning
 * answers.
 */
#include "schema/OrderedMap.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <mutex>
#include <unordered_set>

namespace orvel::schema {

namespace gp = google::protobuf;

namespace {

bool EndsWith(std::string_view text, std::string_view suffix) {
    // The size test comes first because the unsigned subtraction would wrap for a text shorter
    // than the suffix.
    return text.size() >= suffix.size() && text.substr(text.size() - suffix.size()) == suffix;
}

bool HasDirectOrderedMap(const gp::Descriptor* descriptor) {
    for (int i = 0; i < descriptor->field_count(); ++i) {
        if (IsOrderedMapField(descriptor->field(i))) {
            return true;
        }
    }
    return false;
}

// Whether any message reachable from `root` (itself included) declares an ordered map. Reachability is
// computed as a whole graph walk so that recursive message types get a correct answer; results are cached
// per descriptor, which never changes for the life of the process.
bool ReachesOrderedMap(const gp::Descriptor* root) {
    static std::mutex mutex;
    static std::unordered_map<const gp::Descriptor*, bool> cache;
    {
        // The lock covers the lookup and, later, the insertion, but not the walk between them. Two
        // threads may work out the same type at once; they reach the same answer, and emplace
        // keeps the first.
        std::lock_guard lock(mutex);
        if (auto it = cache.find(root); it != cache.end()) {
            return it->second;
        }
    }
    std::unordered_set<const gp::Descriptor*> seen{root};
    std::vector<const gp::Descriptor*> pending{root};
    bool found = false;
    while (!pending.empty() && !found) {
        const gp::Descriptor* d = pending.back();
        pending.pop_back();
        found = HasDirectOrderedMap(d);
        for (int i = 0; i < d->field_count() && !found; ++i) {
            const gp::Descriptor* sub = d->field(i)->message_type();
            // message_type() is null for scalar fields. A type is queued only on first sight,
            // which ends the walk for types that contain themselves.
            if (sub != nullptr && seen.insert(sub).second) {
                pending.push_back(sub);
            }
        }
    }
    std::lock_guard lock(mutex);
    // Only the root's answer is stored. Types passed on the way may not have been explored in
    // full, so each gets its own walk when asked about.
    cache.emplace(root, found);
    return found;
}

// Keys A B A C B with values a1 b1 a2 c b2: the duplicates at 2 and 4 swap into 0 and 1, giving a2
// b2 a1 c b1 with kept = 0, 1, 3. Compaction swaps 3 into 2, the last two entries are removed, and
// A=a2, B=b2, C=c remain; the result is 2.
int NormalizeField(gp::Message& message, const gp::FieldDescriptor* field) {
    const gp::Reflection* reflection = message.GetReflection();
    const int size = reflection->FieldSize(message, field);
    std::unordered_map<std::string, int> first;
    std::vector<int> kept;
    kept.reserve(size);
    for (int i = 0; i < size; ++i) {
        auto [it, inserted] = first.emplace(MapEntryKey(reflection->GetRepeatedMessage(message, field, i)), i);
        if (inserted) {
            kept.push_back(i);
        } else {
            reflection->SwapElements(&message, field, it->second, i); // later value takes the first position
        }
    }
    int write = 0;
    for (int read : kept) {
        // Kept indices ascend, so `write` never passes `read` and a swap only pushes a dropped
        // entry towards the end.
        if (read != write) {
            reflection->SwapElements(&message, field, write, read);
        }
        ++write;
    }
    for (int i = write; i < size; ++i) {
        reflection->RemoveLast(&message, field);
    }
    const gp::FieldDescriptor* valueField = field->message_type()->FindFieldByNumber(2);
    if (valueField->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
        for (int i = 0; i < write; ++i) {
            gp::Message* entry = reflection->MutableRepeatedMessage(&message, field, i);
            // Called for its side effect: it creates a missing value, so readers find every
            // remaining entry with its value present.
            entry->GetReflection()->MutableMessage(entry, valueField);
        }
    }
    return size - write;
}

} // namespace

bool IsOrderedMapEntry(const gp::Descriptor* descriptor) {
    // The entry type protobuf generates for a map<> field has the same name ending and fields, so
    // its map_entry option is what tells it apart.
    if (descriptor == nullptr || descriptor->options().map_entry() || descriptor->field_count() != 2 ||
        !EndsWith(descriptor->name(), "Entry")) {
        return false;
    }
    const gp::FieldDescriptor* key = descriptor->FindFieldByNumber(1);
    const gp::FieldDescriptor* value = descriptor->FindFieldByNumber(2);
    if (key == nullptr || value == nullptr || key->name() != "key" || value->name() != "value" || key->is_repeated() ||
        value->is_repeated()) {
        return false;
    }
    // These are the key types MapEntryKey can turn into text; floating-point, enum and message
    // keys disqualify the entry. The STRING case covers bytes fields too.
    switch (key->cpp_type()) {
    case gp::FieldDescriptor::CPPTYPE_INT32:
    case gp::FieldDescriptor::CPPTYPE_INT64:
    case gp::FieldDescriptor::CPPTYPE_UINT32:
    case gp::FieldDescriptor::CPPTYPE_UINT64:
    case gp::FieldDescriptor::CPPTYPE_BOOL:
    case gp::FieldDescriptor::CPPTYPE_STRING:
        return true;
    default:
        return false;
    }
}

bool IsOrderedMapField(const gp::FieldDescriptor* field) {
    return field != nullptr && field->is_repeated() && field->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE &&
           IsOrderedMapEntry(field->message_type());
}

bool IsMapLikeField(const gp::FieldDescriptor* field) {
    return field != nullptr && (field->is_map() || IsOrderedMapField(field));
}

// The text is unique only among keys of one field: a string key "7" and an integer key 7 give the
// same result.
std::string MapEntryKey(const gp::Message& entry) {
    const gp::Reflection* reflection = entry.GetReflection();
    const gp::FieldDescriptor* key = entry.GetDescriptor()->FindFieldByNumber(1);
    switch (key->cpp_type()) {
    case gp::FieldDescriptor::CPPTYPE_INT32:
        return std::to_string(reflection->GetInt32(entry, key));
    case gp::FieldDescriptor::CPPTYPE_INT64:
        return std::to_string(reflection->GetInt64(entry, key));
    case gp::FieldDescriptor::CPPTYPE_UINT32:
        return std::to_string(reflection->GetUInt32(entry, key));
    case gp::FieldDescriptor::CPPTYPE_UINT64:
        return std::to_string(reflection->GetUInt64(entry, key));
    case gp::FieldDescriptor::CPPTYPE_BOOL:
        return reflection->GetBool(entry, key) ? "true" : "false";
    case gp::FieldDescriptor::CPPTYPE_STRING:
        return reflection->GetString(entry, key);
    default:
        return {};
    }
}

int NormalizeOrderedMaps(gp::Message& message) {
    const gp::Descriptor* descriptor = message.GetDescriptor();
    // Leaves at once for types that cannot hold an ordered map, which spares large plain messages
    // the reflection walk.
    if (!ReachesOrderedMap(descriptor)) {
        return 0;
    }
    const gp::Reflection* reflection = message.GetReflection();
    std::vector<const gp::FieldDescriptor*> fields;
    // Listing only the set fields also protects presence: calling MutableMessage on an absent
    // field would create it.
    reflection->ListFields(message, &fields);
    int dropped = 0;
    for (const gp::FieldDescriptor* field : fields) {
        if (field->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE) {
            continue;
        }
        const bool orderedMap = IsOrderedMapField(field);
        if (!orderedMap && !ReachesOrderedMap(field->message_type())) {
            continue;
        }
        if (!field->is_repeated()) {
            dropped += NormalizeOrderedMaps(*reflection->MutableMessage(&message, field));
            continue;
        }
        // Duplicates go first, so the loop below neither repairs nor counts maps inside entries
        // about to be dropped.
        if (orderedMap) {
            dropped += NormalizeField(message, field);
        }
        const int size = reflection->FieldSize(message, field);
        for (int i = 0; i < size; ++i) {
            // Map entries are messages themselves, so this step also reaches ordered maps nested
            // in the values of map<> fields and of other ordered maps.
            dropped += NormalizeOrderedMaps(*reflection->MutableRepeatedMessage(&message, field, i));
        }
    }
    return dropped;
}

} // namespace orvel::schema
