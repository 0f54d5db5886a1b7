#pragma once
// An MD5 digest fed in pieces, given as hexadecimal text: the one digest of the shell's helpers and of the
// object-storage client.
//
//   Md5Digest md5;
//   md5.Update(chunk.data(), chunk.size());      // as many times as there are chunks
//   std::optional<std::string> hex = md5.Final(false);
//
//   Md5Digest::Of("abc")                          -> "900150983cd24fb0d6963f7d28e17f72"

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace orvel::shell {

class Md5Digest {
public:
    // The head of every digest error line.
    static constexpr std::string_view kFailure = "GetMD5HashFromFile() fail,error:";

    Md5Digest();
    ~Md5Digest();
    Md5Digest(const Md5Digest&) = delete;
    Md5Digest& operator=(const Md5Digest&) = delete;

    void Update(const char* data, size_t size);
    // The 32 hexadecimal digits (upper or lower case); nothing when the crypto library failed at any step.
    std::optional<std::string> Final(bool upper);

    // The lower-case digest of the bytes; empty, after the error line, only when the crypto library fails (an
    // empty text can never be mistaken for a digest).
    static std::string Of(std::string_view bytes);

private:
    struct State;
    std::unique_ptr<State> m_state;
};

} // namespace orvel::shell
