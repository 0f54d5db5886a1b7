// Linked into every test program: each test case runs in a fresh platform::Context, made before its fixture
// and ended after it, so a seam one case installs is gone in the next whatever its teardown forgot.

#include "platform/core/Context.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class FreshContext final : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        m_scope = std::make_unique<orvel::platform::ContextScope>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { m_scope.reset(); }

private:
    std::unique_ptr<orvel::platform::ContextScope> m_scope;
};

const bool g_freshContext = [] {
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContext());
    return true;
}();

} // namespace
