// The local save file: deciphered with the default key and read as a save record, as LocalData reads it.
// The first byte chooses whether the bytes are taken as the cipher text or enciphered first, so that the
// record reader behind the decryption is reached as well.

#include "fuzz/FuzzInput.h"
#include "platform/device/Settings.h"
#include "schema/MessageCodec.h"
#include "schema/player/LocalDataRecord.h"
#include "shell/storage/AES.h"

#include "PBKxPlayer.pb.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    orvel::fuzz::QuietLog();
    if (size == 0) {
        return 0;
    }
    static const orvel::shell::AES aes(orvel::platform::device::DefaultAesKey());
    const std::string_view bytes = orvel::fuzz::Text(data + 1, size - 1);
    std::optional<std::string> cipher;
    if (data[0] & 1) {
        cipher = aes.Encrypt(bytes);
    } else {
        cipher = std::string(bytes);
    }
    if (!cipher) {
        return 0;
    }
    std::string reason;
    const std::optional<std::string> plain = aes.Decrypt(*cipher, &reason);
    if (!plain) {
        return 0;
    }
    ::Orvel::Match3::Config::PBLocalData record;
    if (!orvel::schema::ParseBinary(*plain, record)) {
        return 0;
    }
    orvel::schema::player::StampWriter(record, "fuzz-device", "1.0.0");
    orvel::schema::player::IsServerData(record);
    return 0;
}
