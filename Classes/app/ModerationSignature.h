#pragma once

#include <string>
#include <vector>

// Signs and checks moderation messages. The signature covers the message
// text and the time it was sent; it travels as one extra trailing field,
// "<seconds since the epoch>:<hex Ed25519 signature>", which older receivers ignore.
class ModerationSignature {
public:
    static constexpr long kMaxAgeSeconds = 300;
    static constexpr size_t kPublicKeyBytes = 32;
    static constexpr size_t kSecretKeyBytes = 64;

    // The proof field for message sent at sentAt; empty when the key is unusable.
    static std::string sign(const std::string& message, long sentAt, const std::vector<unsigned char>& secretKey);
    // True when proof is a valid signature of message by publicKey, sent no
    // more than kMaxAgeSeconds before now (and not later than that after it).
    static bool verify(const std::string& message, const std::string& proof,
                       const std::vector<unsigned char>& publicKey, long now);

private:
    static bool ready();
    static std::string signedText(const std::string& message, long sentAt);
    static bool parseProof(const std::string& proof, long& sentAt, std::vector<unsigned char>& signature);
};
