#pragma once

#include <string>
#include <vector>

// The moderation settings, read from files: the moderation public key
// ("moderation_public.key", hex, in the writable folder or the content), the
// moderator's signing key ("moderator_signing.key", hex, writable folder only)
// and the support address ("support_address.txt", writable folder or content).
// Missing or malformed files read as empty; key texts are never logged.
class ModerationKeys {
public:
    static constexpr const char* kPublicKeyFile = "moderation_public.key";
    static constexpr const char* kSigningKeyFile = "moderator_signing.key";
    static constexpr const char* kSupportAddressFile = "support_address.txt";
    static constexpr const char* kFallbackSupportAddress = "our support team";

    // False (and key empty) when there is no usable public key.
    static bool loadPublicKey(std::vector<unsigned char>& key);
    static bool loadSigningKey(std::vector<unsigned char>& key);
    static std::string supportAddress();

private:
    static bool readText(const std::string& path, std::string& text);
    static bool readSetting(const std::string& name, bool contentToo, std::string& text);
    static bool decodeKey(const std::string& text, size_t bytes, std::vector<unsigned char>& key);
};
