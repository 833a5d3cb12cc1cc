/*
 * Makes and checks a text proof that a message was signed at a given time, using libsodium's
 * detached Ed25519 signatures. Signing and checking build the same byte string from message and
 * time, so a change to either one breaks the match. The check first splits the proof into time and
 * signature, then tests the age against the caller's clock, and does the signature arithmetic
 * last. Failures come back as an empty string or false.
 */
#include "Classes/app/ModerationSignature.h"

#include <sodium.h>

#include <cerrno>
#include <cstdlib>

#include "engine/Log.h"

bool ModerationSignature::ready() {
    // The static local runs sodium_init once per process and keeps the result, so a failed start
    // is not retried. A return of 1 means already initialised and counts as success.
    static const bool initialised = sodium_init() >= 0;
    if (!initialised) {
        engine::log("moderation: the signature library did not start");
    }
    return initialised;
}

std::string ModerationSignature::signedText(const std::string& message, long sentAt) {
    // Message "hi" at 1700 gives "hi\n1700". Changing this layout invalidates proofs made with the
    // old one.
    return message + "\n" + std::to_string(sentAt);
}

std::string ModerationSignature::sign(const std::string& message, long sentAt,
                                      const std::vector<unsigned char>& secretKey) {
    // libsodium takes a bare pointer and reads a fixed number of key bytes, so a shorter vector
    // would be read past its end.
    if (!ready() || secretKey.size() != crypto_sign_SECRETKEYBYTES) {
        return std::string();
    }
    const std::string text = signedText(message, sentAt);
    unsigned char signature[crypto_sign_BYTES];
    crypto_sign_detached(signature, nullptr, reinterpret_cast<const unsigned char*>(text.data()), text.size(),
                         secretKey.data());
    // Two hex digits for each signature byte, plus the closing NUL that sodium_bin2hex writes.
    char hex[crypto_sign_BYTES * 2 + 1];
    sodium_bin2hex(hex, sizeof hex, signature, sizeof signature);
    return std::to_string(sentAt) + ":" + hex;
}

bool ModerationSignature::parseProof(const std::string& proof, long& sentAt, std::vector<unsigned char>& signature) {
    const size_t colon = proof.find(':');
    // The first colon divides the proof; there must be something before it and exactly 128
    // characters after it.
    if (colon == std::string::npos || colon == 0 || proof.size() - colon - 1 != crypto_sign_BYTES * 2) {
        return false;
    }
    const std::string seconds = proof.substr(0, colon);
    // Digits only, so signs and blanks, which strtol would take, are refused.
    if (seconds.find_first_not_of("0123456789") != std::string::npos || seconds.size() > 12) {
        return false;
    }
    // strtol reports overflow through errno alone, which can happen where long has 32 bits.
    errno = 0;
    sentAt = std::strtol(seconds.c_str(), nullptr, 10);
    if (errno != 0) {
        return false;
    }
    signature.assign(crypto_sign_BYTES, 0);
    size_t length = 0;
    const std::string hex = proof.substr(colon + 1);
    // With no characters to ignore, decoding stops at the first non-hex one; the length test then
    // demands a full signature.
    return sodium_hex2bin(signature.data(), signature.size(), hex.c_str(), hex.size(), nullptr, &length,
                          nullptr) == 0 &&
           length == crypto_sign_BYTES;
}

bool ModerationSignature::verify(const std::string& message, const std::string& proof,
                                 const std::vector<unsigned char>& publicKey, long now) {
    if (!ready() || publicKey.size() != crypto_sign_PUBLICKEYBYTES) {
        return false;
    }
    long sentAt = 0;
    std::vector<unsigned char> signature;
    if (!parseProof(proof, sentAt, signature)) {
        return false;
    }
    // The window is open on both sides to allow for differing clocks: with now at 1000, times from
    // 700 to 1300 pass.
    if (sentAt < now - kMaxAgeSeconds || sentAt > now + kMaxAgeSeconds) {
        engine::log("moderation: a signed message was sent too long ago");
        return false;
    }
    const std::string text = signedText(message, sentAt);
    return crypto_sign_verify_detached(signature.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                       text.size(), publicKey.data()) == 0;
}
