/*
 * Keeps a random key in a file and seals a save's entries with an HMAC-SHA256 under that key.
 * ComputeSeal turns entries and key into hex text, and CheckSeal computes that text again and
 * compares it with the stored seal entry. Entries are fed in the iteration order of SaveEntries,
 * so a change to that order changes the seals.
 */
#include "app/save/SaveSeal.h"

#include <openssl/core_names.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/params.h>
#include <openssl/rand.h>

#include <memory>

#include "tvk/report/LogFacility.h"
#include "tvk/vfs/ContainedFileSystem.h"

namespace {

constexpr int kDigestSize = 32;

// The key file read whole; false for a missing file, a link, another
// length or a short read.
bool ReadKeyFile(tvk::CContainedFileSystem& fileSystem, SSaveKey& key)
{
    const int handle = fileSystem.Open(kSaveKeyFile, tvk::fmRead);
    if (handle < 0) return false;
    // The length is compared first so that a longer file isn't accepted by its leading bytes.
    // After a false result the key may be partly filled.
    const bool whole = fileSystem.GetLength(handle) == kSaveKeySize &&
                       fileSystem.Read(handle, key.bytes, kSaveKeySize) == kSaveKeySize;
    fileSystem.Close(handle);
    return whole;
}

bool WriteKeyFile(tvk::CContainedFileSystem& fileSystem, const SSaveKey& key)
{
    // The key goes to a temporary name and takes its real one only after both write and close
    // succeeded. A short file under the real name would count as unreadable and keep
    // ReadOrMakeSaveKey from making a key.
    const std::string temporary = std::string(kSaveKeyFile) + ".partial";
    fileSystem.Discard(temporary.c_str());
    // New files are made readable and writable by their owner alone.
    const int handle = fileSystem.Open(temporary.c_str(), tvk::fmWrite | tvk::fmCreate | tvk::fmTruncate);
    if (handle < 0) return false;
    const bool written = fileSystem.Write(handle, key.bytes, kSaveKeySize) == kSaveKeySize;
    const bool closed = fileSystem.CloseAnyway(handle) == 0;
    if (written && closed && fileSystem.Replace(temporary.c_str(), kSaveKeyFile) == 0) return true;
    fileSystem.Remove(temporary.c_str());
    return false;
}

// Lowest byte first, whatever the machine's byte order: 300 in 4 bytes is 2C 01 00 00. `bytes`
// must not exceed 8, the width of the value.
void AppendLength(std::string& out, uint64_t value, int bytes)
{
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

int ReadSaveKey(SSaveKey& key)
{
    tvk::CContainedFileSystem fileSystem;
    if (ReadKeyFile(fileSystem, key)) return 0;
    return fileSystem.EntryExists(kSaveKeyFile) ? kSaveKeyUnreadable : kSaveKeyMissing;
}

int ReadOrMakeSaveKey(SSaveKey& key)
{
    const int state = ReadSaveKey(key);
    if (state == kSaveKeyUnreadable)
        tvk::LogPrintf("\"%s\": not a key file of %d bytes that can be read; nothing is saved until it is mended\n",
                       kSaveKeyFile, kSaveKeySize);
    // Only a missing file leads on to a new key. An unreadable one is left in place, since seals
    // made with its key would not match a new one.
    if (state != kSaveKeyMissing) return state;
    tvk::CContainedFileSystem fileSystem;
    // The file is written only once RAND_bytes has answered 1, so an unfilled key never reaches
    // the disk.
    if (RAND_bytes(key.bytes, kSaveKeySize) != 1 || !WriteKeyFile(fileSystem, key)) {
        tvk::LogPrintf("\"%s\": can't make the save key\n", kSaveKeyFile);
        return kSaveKeyMissing;
    }
    tvk::LogPrintf("\"%s\": new save key of %d bytes made\n", kSaveKeyFile, kSaveKeySize);
    return 0;
}

std::string ComputeSeal(const SaveEntries& entries, const SSaveKey& key)
{
    // A failed fetch gives a null context, so the one test of `context` below covers both. The
    // context is declared last and so freed first.
    const std::unique_ptr<EVP_MAC, decltype(&EVP_MAC_free)> mac(EVP_MAC_fetch(nullptr, "HMAC", nullptr), EVP_MAC_free);
    const std::unique_ptr<EVP_MAC_CTX, decltype(&EVP_MAC_CTX_free)> context(mac ? EVP_MAC_CTX_new(mac.get()) : nullptr,
                                                                            EVP_MAC_CTX_free);
    char digestName[] = "SHA256";
    const OSSL_PARAM params[] = {OSSL_PARAM_construct_utf8_string(OSSL_MAC_PARAM_DIGEST, digestName, 0),
                                 OSSL_PARAM_construct_end()};
    if (!context || EVP_MAC_init(context.get(), key.bytes, kSaveKeySize, params) != 1) return {};
    for (const auto& [name, data] : entries) {
        if (name == kSealEntryName) continue;
        // The lengths mark where name and data end. Without them, entry "ab" with data "c" and
        // entry "a" with data "bc" would both feed "abc" and share a seal.
        std::string framing;
        AppendLength(framing, name.size(), 4);
        framing += name;
        AppendLength(framing, data.size(), 8);
        EVP_MAC_update(context.get(), reinterpret_cast<const unsigned char*>(framing.data()), framing.size());
        EVP_MAC_update(context.get(), reinterpret_cast<const unsigned char*>(data.data()), data.size());
    }
    unsigned char digest[kDigestSize];
    size_t length = 0;
    // An empty string is the answer for failure; a seal that was computed has 64 characters.
    if (EVP_MAC_final(context.get(), digest, &length, sizeof digest) != 1 || length != kDigestSize) return {};
    static const char kHex[] = "0123456789abcdef";
    std::string text;
    for (const unsigned char byte : digest) {
        // High half first: byte 0xA7 becomes "a7".
        text.push_back(kHex[byte >> 4]);
        text.push_back(kHex[byte & 15]);
    }
    return text;
}

bool CheckSeal(const SaveEntries& entries, const SSaveKey& key)
{
    const auto found = entries.find(kSealEntryName);
    if (found == entries.end()) return false;
    const std::string expected = ComputeSeal(entries, key);
    // The empty test keeps a failed computation from matching an empty seal entry. The sizes must
    // agree before CRYPTO_memcmp reads that many bytes from both; its running time doesn't tell
    // where they differ.
    return !expected.empty() && found->second.size() == expected.size() &&
           CRYPTO_memcmp(found->second.data(), expected.data(), expected.size()) == 0;
}
