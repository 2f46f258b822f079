// The localisation pack filled from the remote localisation database: the
// client side of its line protocol (a request line, then a reply of a result
// line "RC: n" and one payload line of keyword text).
#include "jrxkit/core/app/AppConfig.h"
#include "jrxkit/core/app/BasicApp.h"
#include "jrxkit/core/config/ConfigFile.h"
#include "jrxkit/core/localization/LocalizationPack.h"
#include "jrxkit/core/net/RemoteDataClient.h"
#include "jrxkit/core/streams/LoadStream.h"
#include "tvk/report/LogFacility.h"

#include <cstdio>
#include <string>

namespace {

// The payload of one successful request as a keyword stream over `payload`,
// which must outlive it; null when the request failed.
std::unique_ptr<jrx::CLoadStream> Ask(jrx::CRemoteDataClient& client, const tvk::CString& request,
                                      tvk::CString& payload)
{
    payload = request;
    if (LocalizationPack::Request(client, payload) == 0) return nullptr;
    return std::unique_ptr<jrx::CLoadStream>(jrx::CLoadStream::CreateLoadStream(payload));
}

// The languages to load: the configuration's "language" alone when it is
// set, else the database's list. -1 when the list cannot be had.
int ReadLanguageNames(jrx::CRemoteDataClient& client, std::vector<tvk::CString>& names)
{
    const ConfigFile* config = AppConfig();
    if (config && config->IsString("language")) {
        names.emplace_back(config->GetString("language"));
        return 0;
    }
    tvk::CString payload;
    const std::unique_ptr<jrx::CLoadStream> reply = Ask(client, "SHOW LANGUAGES\n", payload);
    return reply ? jrx::localization::ReadRemoteLanguages(*reply, names) : -1;
}

int RequestPackages(jrx::CRemoteDataClient& client, LocalizationLanguage& language)
{
    tvk::CString request;
    if (request.Format("GET PACKAGES %Q\n", &language.name) != 0) return -1;
    tvk::CString payload;
    const std::unique_ptr<jrx::CLoadStream> reply = Ask(client, request, payload);
    return reply ? jrx::localization::ReadRemotePackages(*reply, language) : -1;
}

void Close(std::unique_ptr<jrx::CRemoteDataClient> client)
{
    client->Shutdown();
    client->Stop();
}

}  // namespace

std::unique_ptr<jrx::CRemoteDataClient> LocalizationPack::ConnectRemote()
{
    const ConfigFile* config = AppConfig();
    const ConfigFile* address = config ? config->FindStruct("RemoteDataAddr") : nullptr;
    if (!address) return nullptr;
    // The session logs in with the address's password; the client sends it
    // to the server only, and nothing here prints a request.
    auto client = std::make_unique<jrx::CRemoteDataClient>();
    if (client->OpenSession(*address)) return client;
    if (client->GetError() == jrx::CRemoteDataClient::reVersionMismatch)
        TVK_REPORT(
            "Unable to connect to remote databaze, version of loacalizaiton module doesn't match\n"
            "Local version: %s, remote version: %s",
            kRemoteVersion, client->GetRemoteVersion().c_str());
    return nullptr;
}

int LocalizationPack::Request(jrx::CRemoteDataClient& client, tvk::CString& text)
{
    // Both reply lines are always read, so that a result line that does not
    // parse leaves the next reply in step.
    std::string line;
    const bool sent = client.Send(text.CStr());
    text.Assign(nullptr);
    if (!sent || !client.ReadLine(line)) return 0;
    int code = 0;
    if (std::sscanf(line.c_str(), "RC: %d", &code) != 1) code = 0;
    if (!client.ReadLine(line)) return 0;
    text.AssignN(line.data(), line.size());
    return code;
}

int LocalizationPack::LoadRemote()
{
    std::unique_ptr<jrx::CRemoteDataClient> client = ConnectRemote();
    if (!client) return -1;
    Clear();
    std::vector<tvk::CString> names;
    int result = ReadLanguageNames(*client, names);
    for (const tvk::CString& name : names) {
        languages.push_back(std::make_unique<LocalizationLanguage>());
        languages.back()->name = name;
        if (RequestPackages(*client, *languages.back()) != 0) result = -1;
    }
    Close(std::move(client));
    return result;
}
