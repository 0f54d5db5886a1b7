#pragma once
// The answering half of a scripted server for controller tests. Each operation records its name in `sent`
// and answers at once with the reply set for it: a transport failure when `fail` is set or no reply is set.
// With `hold`, the answers wait in `held` until Release.
//
//   class ScriptedFooServer final : public IFooServer, public test::ScriptedAnswers {
//       platform::Task<bool> Get(net::ErrorCallback onError, FooReply<pb::GetReply> onReply) override {
//           return Answer("get", get, std::move(onError), std::move(onReply));
//       }
//       test::Scripted<pb::GetReply> get;
//   };

#include "platform/core/Task.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace orvel::test {

template <class Reply> Reply Accepted() {
    Reply reply;
    reply.mutable_commonreply()->set_code(0);
    return reply;
}

template <class Reply> Reply Refused(int32_t code) {
    Reply reply;
    reply.mutable_commonreply()->set_code(code);
    return reply;
}

template <class Reply> struct Scripted {
    std::optional<Reply> reply;
    bool fail = false;
};

class ScriptedAnswers {
public:
    // Sends the held answers in the order they were asked for.
    void Release() {
        std::vector<std::function<void()>> answers = std::move(held);
        held.clear();
        for (auto& answer : answers) {
            answer();
        }
    }

    bool offline = false;
    bool hold = false;
    std::vector<std::string> sent;
    std::vector<std::function<void()>> held;

protected:
    // "name a b c": an operation's name with its numeric arguments.
    template <class... Args> static std::string Named(std::string name, Args... args) {
        ((name += " " + std::to_string(args)), ...);
        return name;
    }

    template <class Reply, class OnError, class OnReply>
    platform::Task<bool> Answer(std::string name, const Scripted<Reply>& script, OnError onError, OnReply onReply) {
        sent.push_back(std::move(name));
        std::function<void()> answer = [fail = script.fail, reply = script.reply, onError = std::move(onError),
                                        onReply = std::move(onReply)] {
            if (fail || !reply) {
                if (onError) {
                    onError("scripted failure");
                }
            } else if (onReply) {
                onReply(*reply);
            }
        };
        Deliver(std::move(answer));
        return Done(!script.fail && script.reply.has_value());
    }

    // Runs an answer now, or keeps it for Release while `hold` is set.
    void Deliver(std::function<void()> answer) {
        if (hold) {
            held.push_back(std::move(answer));
        } else {
            answer();
        }
    }

private:
    static platform::Task<bool> Done(bool sent) { co_return sent; }
};

} // namespace orvel::test
