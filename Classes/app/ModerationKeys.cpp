/*
 * Finds, reads and decodes the moderation settings. A loader goes through readSetting, which picks
 * the file, and readText, which trims it and counts blank text as missing; key texts then pass
 * through decodeKey. Key loaders empty the output first, so a failed load leaves no earlier key in
 * it.
 */
#include "Classes/app/ModerationKeys.h"

#include <sodium.h>

#include "Classes/app/ModerationSignature.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"

namespace {

std::string trimmed(const std::string& text) {
    const char* blanks = " \t\r\n";
    const size_t first = text.find_first_not_of(blanks);
    // Text of blanks alone ends here, since substr would throw on npos.
    if (first == std::string::npos) {
        return std::string();
    }
    // For "\t ab\n" first is 2 and the last non-blank is 3, giving length 2: "ab".
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

}  // namespace

bool ModerationKeys::readText(const std::string& path, std::string& text) {
    std::vector<unsigned char> bytes;
    if (path.empty() || !engine::FileUtils::shared()->isFileExist(path) ||
        !engine::FileUtils::shared()->getFileData(path, bytes)) {
        return false;
    }
    text = trimmed(std::string(bytes.begin(), bytes.end()));
    sodium_memzero(bytes.data(), bytes.size());
    return !text.empty();
}

bool ModerationKeys::readSetting(const std::string& name, bool contentToo, std::string& text) {
    engine::FileUtils* files = engine::FileUtils::shared();
    // The writable folder wins; a missing or blank file there falls through to the content, if
    // allowed.
    if (readText(files->getWritablePath() + name, text)) {
        return true;
    }
    return contentToo && readText(files->fullPathForFilename(name), text);
}

bool ModerationKeys::decodeKey(const std::string& text, size_t bytes, std::vector<unsigned char>& key) {
    key.assign(bytes, 0);
    size_t length = 0;
    // Both tests are needed: for 2 bytes, "0aff01" makes the call fail, while "0a" succeeds with
    // length 1.
    if (sodium_hex2bin(key.data(), key.size(), text.c_str(), text.size(), nullptr, &length, nullptr) != 0 ||
        length != bytes) {
        key.clear();
        return false;
    }
    return true;
}

bool ModerationKeys::loadPublicKey(std::vector<unsigned char>& key) {
    key.clear();
    std::string text;
    if (!readSetting(kPublicKeyFile, true, text)) {
        return false;
    }
    if (!decodeKey(text, ModerationSignature::kPublicKeyBytes, key)) {
        engine::log("moderation: the public key file is malformed");
        return false;
    }
    return true;
}

bool ModerationKeys::loadSigningKey(std::vector<unsigned char>& key) {
    key.clear();
    std::string text;
    if (!readSetting(kSigningKeyFile, false, text)) {
        return false;
    }
    const bool decoded = decodeKey(text, ModerationSignature::kSecretKeyBytes, key);
    // Wiped before the result is checked, so malformed key text is cleared too.
    sodium_memzero(&text[0], text.size());
    if (!decoded) {
        engine::log("moderation: the signing key file is malformed");
    }
    return decoded;
}

std::string ModerationKeys::supportAddress() {
    std::string text;
    // A line break inside the text selects the fallback; one at the end was already trimmed.
    if (readSetting(kSupportAddressFile, true, text) && text.find('\n') == std::string::npos) {
        return text;
    }
    return kFallbackSupportAddress;
}
