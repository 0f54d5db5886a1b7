/*
 * Compares and hashes protobuf messages by walking their descriptors with reflection.
 * MessageEquals goes field by field through FieldEquals, which picks map, list, nested-message or
 * scalar comparison and recurses for nested content. MessageHash makes the same distinctions on a
 * single message. The two halves must change together: whatever equality ignores, such as map
 * order or a scalar explicitly set to its default, the hash has to ignore as well. Both finish
 * with the serialized unknown fields.
 */
#include "schema/MessageEquality.h"

#include "schema/OrderedMap.h"

#include "platform/core/Fnv1a.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/unknown_field_set.h>

#include <bit>
#include <string>
#include <unordered_map>
#include <vector>

namespace orvel::schema {

namespace gp = google::protobuf;
using FD = gp::FieldDescriptor;

namespace {

// Serializing keeps the unknown fields in their stored order, so the same fields read in another
// order count as different.
std::string UnknownBytes(const gp::Message& message) {
    std::string bytes;
    message.GetReflection()->GetUnknownFields(message).SerializeToString(&bytes);
    return bytes;
}

// index < 0: the singular value.
bool ScalarEquals(const gp::Message& a, const gp::Message& b, const FD* f, int index) {
    const gp::Reflection* ra = a.GetReflection();
    const gp::Reflection* rb = b.GetReflection();
    const bool rep = index >= 0;
    // The numeric and string cases read through the typed getter for the field's C++ type, as
    // reflection requires. An unset singular field reads as its default, so unset and explicitly
    // default compare equal.
    switch (f->cpp_type()) {
    case FD::CPPTYPE_INT32:
        return (rep ? ra->GetRepeatedInt32(a, f, index) : ra->GetInt32(a, f)) ==
               (rep ? rb->GetRepeatedInt32(b, f, index) : rb->GetInt32(b, f));
    case FD::CPPTYPE_INT64:
        return (rep ? ra->GetRepeatedInt64(a, f, index) : ra->GetInt64(a, f)) ==
               (rep ? rb->GetRepeatedInt64(b, f, index) : rb->GetInt64(b, f));
    case FD::CPPTYPE_UINT32:
        return (rep ? ra->GetRepeatedUInt32(a, f, index) : ra->GetUInt32(a, f)) ==
               (rep ? rb->GetRepeatedUInt32(b, f, index) : rb->GetUInt32(b, f));
    case FD::CPPTYPE_UINT64:
        return (rep ? ra->GetRepeatedUInt64(a, f, index) : ra->GetUInt64(a, f)) ==
               (rep ? rb->GetRepeatedUInt64(b, f, index) : rb->GetUInt64(b, f));
    case FD::CPPTYPE_BOOL:
        return (rep ? ra->GetRepeatedBool(a, f, index) : ra->GetBool(a, f)) ==
               (rep ? rb->GetRepeatedBool(b, f, index) : rb->GetBool(b, f));
    // Enums are read as numbers, so a value the schema has no name for can still be compared.
    case FD::CPPTYPE_ENUM:
        return (rep ? ra->GetRepeatedEnumValue(a, f, index) : ra->GetEnumValue(a, f)) ==
               (rep ? rb->GetRepeatedEnumValue(b, f, index) : rb->GetEnumValue(b, f));
    // Comparing bits keeps equality reflexive for NaN, which == would not. It also separates 0.0
    // (0x00000000) from -0.0 (0x80000000).
    case FD::CPPTYPE_FLOAT:
        return std::bit_cast<std::uint32_t>(rep ? ra->GetRepeatedFloat(a, f, index) : ra->GetFloat(a, f)) ==
               std::bit_cast<std::uint32_t>(rep ? rb->GetRepeatedFloat(b, f, index) : rb->GetFloat(b, f));
    case FD::CPPTYPE_DOUBLE:
        return std::bit_cast<std::uint64_t>(rep ? ra->GetRepeatedDouble(a, f, index) : ra->GetDouble(a, f)) ==
               std::bit_cast<std::uint64_t>(rep ? rb->GetRepeatedDouble(b, f, index) : rb->GetDouble(b, f));
    case FD::CPPTYPE_STRING: {
        // The getters may return a reference to these scratch strings instead of to the message,
        // so both must live until the comparison is done.
        std::string sa, sb;
        return (rep ? ra->GetRepeatedStringReference(a, f, index, &sa) : ra->GetStringReference(a, f, &sa)) ==
               (rep ? rb->GetRepeatedStringReference(b, f, index, &sb) : rb->GetStringReference(b, f, &sb));
    }
    // Callers route message fields to MessageEquals before they get here.
    case FD::CPPTYPE_MESSAGE:
        break;
    }
    return false;
}

// A map entry's value; an absent message value reads as the empty message.
bool EntryValueEquals(const gp::Message& a, const gp::Message& b) {
    const FD* value = a.GetDescriptor()->FindFieldByNumber(2);
    if (value->cpp_type() == FD::CPPTYPE_MESSAGE) {
        // GetMessage returns the default instance for an absent value. Presence is deliberately
        // not compared here, unlike for an ordinary message field in FieldEquals.
        return MessageEquals(a.GetReflection()->GetMessage(a, value), b.GetReflection()->GetMessage(b, value));
    }
    return ScalarEquals(a, b, value, -1);
}

// Looks up each entry of `a` by key in an index over `b`, so the order on either side has no
// effect. Keys are expected to be unique on each side, as they are after normalising.
bool MapEquals(const gp::Message& a, const gp::Message& b, const FD* f) {
    const gp::Reflection* ra = a.GetReflection();
    const gp::Reflection* rb = b.GetReflection();
    const int size = ra->FieldSize(a, f);
    if (size != rb->FieldSize(b, f)) {
        return false;
    }
    std::unordered_map<std::string, int> indexB;
    for (int i = 0; i < size; ++i) {
        indexB.emplace(MapEntryKey(rb->GetRepeatedMessage(b, f, i)), i);
    }
    std::vector<bool> matched(size, false);
    for (int i = 0; i < size; ++i) {
        const gp::Message& entryA = ra->GetRepeatedMessage(a, f, i);
        auto it = indexB.find(MapEntryKey(entryA));
        // Each entry of `b` may be used once. With keys {1, 1} against {1, 2}, the sizes agree and
        // the second 1 finds its partner taken, so the result is false. Equal sizes plus one
        // distinct partner per entry mean nothing in `b` is left over, and no second pass is
        // needed.
        if (it == indexB.end() || matched[it->second]) {
            return false;
        }
        matched[it->second] = true;
        if (!EntryValueEquals(entryA, rb->GetRepeatedMessage(b, f, it->second))) {
            return false;
        }
    }
    return true;
}

bool FieldEquals(const gp::Message& a, const gp::Message& b, const FD* f) {
    const gp::Reflection* ra = a.GetReflection();
    const gp::Reflection* rb = b.GetReflection();
    // This has to precede the repeated branch, which would compare map entries by position.
    if (IsMapLikeField(f)) {
        return MapEquals(a, b, f);
    }
    if (f->is_repeated()) {
        const int size = ra->FieldSize(a, f);
        if (size != rb->FieldSize(b, f)) {
            return false;
        }
        for (int i = 0; i < size; ++i) {
            const bool same = f->cpp_type() == FD::CPPTYPE_MESSAGE
                                  ? MessageEquals(ra->GetRepeatedMessage(a, f, i), rb->GetRepeatedMessage(b, f, i))
                                  : ScalarEquals(a, b, f, i);
            if (!same) {
                return false;
            }
        }
        return true;
    }
    if (f->cpp_type() == FD::CPPTYPE_MESSAGE) {
        // Presence counts for a singular message: absent against present-but-empty is a
        // difference, while two absent ones are equal without looking further.
        const bool hasA = ra->HasField(a, f);
        if (hasA != rb->HasField(b, f)) {
            return false;
        }
        return !hasA || MessageEquals(ra->GetMessage(a, f), rb->GetMessage(b, f));
    }
    return ScalarEquals(a, b, f, -1);
}

// --- hashing ---

constexpr std::uint64_t kUnknownFieldsTag = 0xffffffffull;

// Spreads the input over all 64 bits. Each step can be undone (an addition, shift-xors,
// multiplications by odd numbers), so distinct inputs stay distinct; unsigned overflow wraps by
// definition. Changing a constant changes every hash already stored.
std::uint64_t Mix(std::uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}
// The value is mixed once more than the seed, so swapping the arguments generally gives another
// result. List hashing relies on that to notice order.
std::uint64_t Combine(std::uint64_t seed, std::uint64_t value) {
    return Mix(seed ^ Mix(value));
}

std::uint64_t BytesHash(std::string_view bytes) {
    return Mix(platform::Fnv1a(bytes));
}

// The hash of one value, and whether it holds its default (singular scalars at their default are skipped).
std::uint64_t ScalarHash(const gp::Message& m, const FD* f, int index, bool* isDefault) {
    const gp::Reflection* r = m.GetReflection();
    const bool rep = index >= 0;
    std::uint64_t raw = 0;
    switch (f->cpp_type()) {
    case FD::CPPTYPE_INT32:
        // Sign extension through int64 makes -1 all ones in 64 bits, the same raw value an int64
        // field holding -1 gives.
        raw = static_cast<std::uint64_t>(
            static_cast<std::int64_t>(rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f)));
        break;
    case FD::CPPTYPE_INT64:
        raw = static_cast<std::uint64_t>(rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f));
        break;
    case FD::CPPTYPE_UINT32:
        raw = rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f);
        break;
    case FD::CPPTYPE_UINT64:
        raw = rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f);
        break;
    case FD::CPPTYPE_BOOL:
        raw = (rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f)) ? 1 : 0;
        break;
    case FD::CPPTYPE_ENUM:
        raw = static_cast<std::uint64_t>(
            static_cast<std::int64_t>(rep ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f)));
        break;
    case FD::CPPTYPE_FLOAT:
        // Bits again, to agree with ScalarEquals. -0.0 has a non-zero pattern, so it is not taken
        // for the default and still contributes to the hash.
        raw = std::bit_cast<std::uint32_t>(rep ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f));
        break;
    case FD::CPPTYPE_DOUBLE:
        raw = std::bit_cast<std::uint64_t>(rep ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f));
        break;
    case FD::CPPTYPE_STRING: {
        std::string scratch;
        const std::string& s =
            rep ? r->GetRepeatedStringReference(m, f, index, &scratch) : r->GetStringReference(m, f, &scratch);
        *isDefault = s.empty();
        return BytesHash(s);
    }
    case FD::CPPTYPE_MESSAGE:
        break;
    }
    *isDefault = raw == 0;
    // Zero is hashed like any other value; the flag leaves it to the caller whether to skip it.
    // Lists and map entries ignore the flag, because a 0 in a list is still an element.
    return Mix(raw);
}

// Joins key and value into one number, so that {1: 2} and {2: 1} generally differ. Defaults are
// included, since an entry with key 0 is still an entry. An absent message value hashes as an
// empty message, matching EntryValueEquals.
std::uint64_t EntryHash(const gp::Message& entry) {
    const gp::Descriptor* d = entry.GetDescriptor();
    bool unused = false;
    const std::uint64_t key = ScalarHash(entry, d->FindFieldByNumber(1), -1, &unused);
    const FD* valueField = d->FindFieldByNumber(2);
    const std::uint64_t value = valueField->cpp_type() == FD::CPPTYPE_MESSAGE
                                    ? MessageHash(entry.GetReflection()->GetMessage(entry, valueField))
                                    : ScalarHash(entry, valueField, -1, &unused);
    return Combine(key, value);
}

} // namespace

bool MessageEquals(const gp::Message& a, const gp::Message& b) {
    // Spares the full walk when an object is compared with itself.
    if (&a == &b) {
        return true;
    }
    const gp::Descriptor* descriptor = a.GetDescriptor();
    // Descriptors are compared by address, so two types with identical fields are still different
    // types.
    if (descriptor != b.GetDescriptor()) {
        return false;
    }
    for (int i = 0; i < descriptor->field_count(); ++i) {
        if (!FieldEquals(a, b, descriptor->field(i))) {
            return false;
        }
    }
    return UnknownBytes(a) == UnknownBytes(b);
}

std::uint64_t MessageHash(const gp::Message& message) {
    const gp::Descriptor* descriptor = message.GetDescriptor();
    const gp::Reflection* r = message.GetReflection();
    // A message with nothing set keeps this starting value, so its hash is 1.
    std::uint64_t hash = 1;
    for (int i = 0; i < descriptor->field_count(); ++i) {
        const FD* f = descriptor->field(i);
        const std::uint64_t tag = static_cast<std::uint64_t>(f->number());
        if (f->is_repeated()) {
            const int size = r->FieldSize(message, f);
            // Empty and default fields add nothing. A field newly added to the schema therefore
            // leaves the hash of messages that do not set it unchanged.
            if (size == 0) {
                continue;
            }
            std::uint64_t acc = 0;
            if (IsMapLikeField(f)) {
                for (int j = 0; j < size; ++j) {
                    acc += EntryHash(r->GetRepeatedMessage(message, f, j)); // a sum does not see the order
                }
            } else {
                // Starting from the size and chaining through Combine makes both length and
                // element order count.
                acc = static_cast<std::uint64_t>(size);
                for (int j = 0; j < size; ++j) {
                    bool unused = false;
                    acc = Combine(acc, f->cpp_type() == FD::CPPTYPE_MESSAGE
                                           ? MessageHash(r->GetRepeatedMessage(message, f, j))
                                           : ScalarHash(message, f, j, &unused));
                }
            }
            // XOR makes the order of the fields in the schema irrelevant. The field number mixed
            // in beforehand keeps the same value in fields 1 and 2 from cancelling out.
            hash ^= Combine(tag, acc);
        } else if (f->cpp_type() == FD::CPPTYPE_MESSAGE) {
            // A present but empty message still contributes, because its own hash is 1; an absent
            // one does not. This mirrors the presence check in FieldEquals.
            if (r->HasField(message, f)) {
                hash ^= Combine(tag, MessageHash(r->GetMessage(message, f)));
            }
        } else {
            bool isDefault = false;
            const std::uint64_t value = ScalarHash(message, f, -1, &isDefault);
            if (!isDefault) {
                hash ^= Combine(tag, value);
            }
        }
    }
    const std::string unknown = UnknownBytes(message);
    if (!unknown.empty()) {
        // The tag, 0xffffffff, lies above the largest field number protobuf allows (536870911), so
        // it cannot coincide with a declared field's tag.
        hash ^= Combine(kUnknownFieldsTag, BytesHash(unknown));
    }
    return hash;
}

} // namespace orvel::schema
