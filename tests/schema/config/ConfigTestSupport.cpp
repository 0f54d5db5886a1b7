/*
 * Looks up each listed schema file in protobuf's pool of generated descriptors, so the tests
 * inspect the schemas as linked into the program.
 */
#include "ConfigTestSupport.h"

#include <gtest/gtest.h>

namespace orvel::test {

namespace gp = google::protobuf;

namespace {

const char* const kConfigProtoFiles[] = {
#include "ConfigProtoFiles.inc"
};

} // namespace

std::vector<const gp::FileDescriptor*> ConfigFiles() {
    std::vector<const gp::FileDescriptor*> files;
    for (const char* name : kConfigProtoFiles) {
        const gp::FileDescriptor* file = gp::DescriptorPool::generated_pool()->FindFileByName(name);
        EXPECT_NE(file, nullptr) << name << " is not compiled into the test program";
        // A missing file fails the test but is left out, so callers never receive a null
        // descriptor.
        if (file != nullptr) {
            files.push_back(file);
        }
    }
    return files;
}

} // namespace orvel::test
