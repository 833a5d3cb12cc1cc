/*
 * Signs a chat report with a fresh key pair and checks which proofs are accepted for it. Each test
 * makes a proof from the fixture's message, time and secret key, then passes verify that proof or
 * one with the text, the time, the key or the form changed. A proof is the send time in decimal, a
 * colon and the signature, so the tests cut and patch it by position.
 */
#include <gtest/gtest.h>
#include <sodium.h>

#include <string>
#include <vector>

#include "Classes/app/ModerationSignature.h"

namespace {

struct SignatureCheck : ::testing::Test {
    void SetUp() override {
        // Repeated set-ups are fine: sodium_init returns 1 once the library is initialised, and
        // only a negative result means failure.
        ASSERT_GE(sodium_init(), 0);
        publicKey.resize(crypto_sign_PUBLICKEYBYTES);
        secretKey.resize(crypto_sign_SECRETKEYBYTES);
        crypto_sign_keypair(publicKey.data(), secretKey.data());
    }
    std::vector<unsigned char> publicKey;
    std::vector<unsigned char> secretKey;
    const std::string message = "e,3,Ann,TinCabbage,130418";
    const long sentAt = 1800000000;
};

TEST_F(SignatureCheck, AFreshSignatureVerifies) {
    const std::string proof = ModerationSignature::sign(message, sentAt, secretKey);
    ASSERT_EQ(proof.substr(0, 11), "1800000000:");
    EXPECT_TRUE(ModerationSignature::verify(message, proof, publicKey, sentAt));
    EXPECT_TRUE(ModerationSignature::verify(message, proof, publicKey, sentAt + 300));
}

TEST_F(SignatureCheck, StaleOrFarFutureSignaturesFail) {
    const std::string proof = ModerationSignature::sign(message, sentAt, secretKey);
    // The window is inclusive: 300 seconds after signing still passes above, while 301 either way
    // fails.
    EXPECT_FALSE(ModerationSignature::verify(message, proof, publicKey, sentAt + 301));
    EXPECT_FALSE(ModerationSignature::verify(message, proof, publicKey, sentAt - 301));
}

TEST_F(SignatureCheck, OtherMessagesKeysAndTimesFail) {
    const std::string proof = ModerationSignature::sign(message, sentAt, secretKey);
    EXPECT_FALSE(ModerationSignature::verify("e,3,Bob,TinCabbage,130418", proof, publicKey, sentAt));
    std::string otherTime = proof;
    // Index 9 is the last digit of the time, so 1800000000 becomes 1800000001. That is still well
    // inside the age window, so the refusal has to come from the signature covering the time.
    otherTime[9] = '1';
    EXPECT_FALSE(ModerationSignature::verify(message, otherTime, publicKey, sentAt));
    std::vector<unsigned char> otherPublic(crypto_sign_PUBLICKEYBYTES), otherSecret(crypto_sign_SECRETKEYBYTES);
    crypto_sign_keypair(otherPublic.data(), otherSecret.data());
    EXPECT_FALSE(ModerationSignature::verify(message, proof, otherPublic, sentAt));
}

TEST_F(SignatureCheck, MalformedProofsAndKeysFail) {
    const std::string proof = ModerationSignature::sign(message, sentAt, secretKey);
    // substr(11) drops the ten digits and the colon, leaving the genuine signature behind a false
    // time. The "g" case keeps the length but ends in a character that is no hex digit.
    const std::string cases[] = {"", ":", "1800000000", "1800000000:abcd", "-5:" + proof.substr(11),
                                 proof.substr(0, proof.size() - 1) + "g", "x" + proof};
    for (const std::string& bad : cases) {
        EXPECT_FALSE(ModerationSignature::verify(message, bad, publicKey, sentAt)) << bad;
    }
    EXPECT_FALSE(ModerationSignature::verify(message, proof, {}, sentAt));
    EXPECT_EQ(ModerationSignature::sign(message, sentAt, {1, 2, 3}), "");
}

}  // namespace
