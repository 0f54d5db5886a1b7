/*
 * Holds the pool's lock and stacks as function-local statics; a stack reference stays valid when a
 * callback adds another type, since rehashing moves no values.
 */
#include "shell/common/ObjectPool.h"

#include <unordered_map>

namespace orvel::shell {

std::recursive_mutex& ObjectPool::Lock() {
    static std::recursive_mutex lock;
    return lock;
}

ObjectPool::Stack& ObjectPool::GetStack(std::type_index type) {
    static std::unordered_map<std::type_index, Stack> stacks;
    return stacks[type];
}

} // namespace orvel::shell
