// The tools' preferences, the OAuth flow against a provider on loopback over TLS, and the small editor
// utilities. The provider is a real TLS server with a certificate made here for the test.
#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

#include "engine/core/Log.h"
#include "framework/IOHelper.h"
#include "tests/support/EngineTest.h"
#include "tests/support/ScopedEnv.h"
#include "tools/AuthCommand.h"
#include "tools/DBOAuth.h"
#include "tools/DefineSymbolHelper.h"
#include "tools/Reference.h"
#include "tools/TamborelPreference.h"

namespace {

namespace fs = std::filesystem;
using namespace Tamborel::Tools;
using wvtest::ScopedEnv;

// ----- a certificate and a provider made for the test --------------------------------------------------

// A self-signed P-256 certificate for one IP address.
struct TestCertificate {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;

  explicit TestCertificate(const char* ip) {
    key = EVP_EC_gen("P-256");
    cert = X509_new();
    X509_set_version(cert, 2);
    static long serial = 1;
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial++);
    X509_gmtime_adj(X509_getm_notBefore(cert), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(ip), -1, -1,
                               0);
    X509_set_issuer_name(cert, name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
    const std::string san = std::string("IP:") + ip;
    const std::pair<int, const char*> extensions[] = {
        {NID_subject_alt_name, san.c_str()},
        {NID_basic_constraints, "critical,CA:TRUE"},
        {NID_key_usage, "critical,digitalSignature,keyCertSign"}};
    for (const auto& [nid, value] : extensions) {
      X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
      X509_add_ext(cert, extension, -1);
      X509_EXTENSION_free(extension);
    }
    X509_sign(cert, key, EVP_sha256());
  }
  ~TestCertificate() {
    X509_free(cert);
    EVP_PKEY_free(key);
  }
  void WritePem(const fs::path& file) const {
    BIO* bio = BIO_new(BIO_s_mem());
    PEM_write_bio_X509(bio, cert);
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio, &data);
    std::ofstream(file, std::ios::binary).write(data, size);
    BIO_free(bio);
  }
};

std::string S256(const std::string& verifier) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int size = 0;
  EVP_Digest(verifier.data(), verifier.size(), digest, &size, EVP_sha256(), nullptr);
  unsigned char base64[64];
  const int length = EVP_EncodeBlock(base64, digest, static_cast<int>(size));
  std::string text(reinterpret_cast<char*>(base64), static_cast<size_t>(length));
  for (char& c : text) c = c == '+' ? '-' : c == '/' ? '_' : c;
  while (!text.empty() && text.back() == '=') text.pop_back();
  return text;
}

// An OAuth provider on 127.0.0.1 over TLS: /auth sends the browser back to the redirect address with a
// code, /token exchanges it (checking the client, the redirect address and the PKCE verifier) and
// refreshes.
class TestProvider {
 public:
  static constexpr const char* kClient = "wv-test-client";
  static constexpr const char* kSecret = "test-secret-9f3b";

  explicit TestProvider(const TestCertificate& certificate) : server_(certificate.cert, certificate.key) {
    server_.Get("/auth", [this](const httplib::Request& request, httplib::Response& response) {
      const std::lock_guard lock(mutex_);
      challenge_ = request.get_param_value("code_challenge");
      redirect_ = request.get_param_value("redirect_uri");
      if (request.get_param_value("code_challenge_method") != "S256" ||
          request.get_param_value("client_id") != kClient) {
        response.status = 400;
        return;
      }
      response.status = 302;
      response.set_header("Location", redirect_ + "?code=code-1&state=" + request.get_param_value("state"));
    });
    server_.Post("/token", [this](const httplib::Request& request, httplib::Response& response) {
      const std::lock_guard lock(mutex_);
      ++tokenRequests_;
      const auto field = [&request](const char* name) { return request.get_param_value(name); };
      std::string answer = R"({"error":"invalid_grant","error_description":"the code is not known"})";
      response.status = 400;
      if (field("client_id") == kClient && field("client_secret") == kSecret) {
        if (field("grant_type") == "authorization_code" && field("code") == "code-1" &&
            field("redirect_uri") == redirect_ && S256(field("code_verifier")) == challenge_) {
          answer = R"({"access_token":"access-1","refresh_token":"refresh-1","expires_in":3600})";
          response.status = 200;
        } else if (field("grant_type") == "refresh_token" && field("refresh_token") == "refresh-1") {
          answer = R"({"access_token":"access-2","expires_in":3600})";
          response.status = 200;
        }
      }
      response.set_content(answer, "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestProvider() {
    server_.stop();
    thread_.join();
  }

  OAuthProvider Settings(const fs::path& caFile) const {
    const std::string origin = "https://127.0.0.1:" + std::to_string(port_);
    return {origin + "/auth", origin + "/token", "sheets.read", caFile.string()};
  }
  int port() const { return port_; }
  int tokenRequests() {
    const std::lock_guard lock(mutex_);
    return tokenRequests_;
  }

 private:
  httplib::SSLServer server_;
  std::thread thread_;
  int port_ = 0;
  std::mutex mutex_;
  std::string challenge_;
  std::string redirect_;
  int tokenRequests_ = 0;
};

// The part of an address after its origin ("/auth?..." of "https://127.0.0.1:5/auth?...").
std::string PathOf(const std::string& url) {
  return url.substr(url.find('/', url.find("//") + 2));
}

class AuthTest : public wvtest::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    config_ = std::make_unique<ScopedEnv>("XDG_CONFIG_HOME", (tempDir() / "config").c_str());
    TamborelPreference::ResetInstance();
  }
  void TearDown() override {
    TamborelPreference::ResetInstance();
    config_.reset();
    EngineTest::TearDown();
  }
  static fs::perms Mode(const fs::path& path) { return fs::status(path).permissions() & fs::perms::all; }
  // Nothing the tools logged may hold a secret or a token.
  void ExpectNothingSecretLogged() const {
    for (const auto& message : log()) {
      for (const char* secret : {TestProvider::kSecret, "access-1", "access-2", "refresh-1", "code-1"})
        EXPECT_EQ(message.text.find(secret), std::string::npos) << message.text;
    }
  }

 private:
  std::unique_ptr<ScopedEnv> config_;
};

// ----- preferences -------------------------------------------------------------------------------------

TEST_F(AuthTest, PreferencesLiveInThePrivateConfigFolderAndStartEmpty) {
  const fs::path work = tempDir() / "work";
  fs::create_directories(work);
  const fs::path previous = fs::current_path();
  fs::current_path(work);

  const fs::path folder = tempDir() / "config" / "wv-tools";
  EXPECT_EQ(TamborelPreference::DB_CLIENT_ID(), "");  // first use: the defaults are saved at once
  EXPECT_EQ(TamborelPreference::DB_SECRET(), "");
  EXPECT_FALSE(TamborelPreference::IsInitialize());
  const fs::path file = folder / "TamborelSetting.asset";
  EXPECT_EQ(Mode(folder), fs::perms::owner_all);
  EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_FALSE(fs::exists(work / "TamborelSetting")) << "nothing is written under the working folder";
  std::string text;
  ASSERT_TRUE(Tamborel::IOHelper::LoadFile(file.string(), text));
  EXPECT_EQ(text, R"({"isInitialize":false,"dbClientID":"","dbSecret":""})");

  // The accessors answer the instance's values, and setting one keeps it.
  TamborelPreference::SetDB_CLIENT_ID("123-abc");
  TamborelPreference::SetDB_SECRET("secret-1");
  TamborelPreference::ResetInstance();
  EXPECT_EQ(TamborelPreference::DB_CLIENT_ID(), "123-abc");
  EXPECT_EQ(TamborelPreference::DB_SECRET(), "secret-1");
  EXPECT_EQ(TamborelPreference::MaskSecret("secret-1"), "(set, 8 characters)");

  // A file that older tools left in the working folder is moved out once.
  const fs::path legacy = work / "TamborelSetting" / "TamborelSetting.asset";
  fs::create_directories(legacy.parent_path());
  Tamborel::IOHelper::SaveFile(
      legacy.string(), std::string(R"({"isInitialize":true,"dbClientID":"old-id","dbSecret":"old-secret"})"));
  fs::remove(file);
  TamborelPreference::ResetInstance();
  EXPECT_EQ(TamborelPreference::DB_SECRET(), "old-secret");
  EXPECT_TRUE(TamborelPreference::IsInitialize());
  EXPECT_FALSE(fs::exists(legacy));
  EXPECT_EQ(Mode(file), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_TRUE(Logged(engine::LogType::Log, "moved the settings"));
  for (const auto& message : log()) EXPECT_EQ(message.text.find("old-secret"), std::string::npos);

  // A settings file that does not hold the settings is an error, not a silent reset.
  Tamborel::IOHelper::SaveFile(file.string(), std::string("[1, 2]"));
  TamborelPreference::ResetInstance();
  EXPECT_THROW(TamborelPreference::Instance(), std::runtime_error);
  fs::current_path(previous);
}

TEST_F(AuthTest, TheStateIsShownWithoutWritingAnything) {
  const fs::path work = tempDir() / "work";
  const fs::path legacy = work / "TamborelSetting" / "TamborelSetting.asset";
  fs::create_directories(legacy.parent_path());
  const fs::path previous = fs::current_path();
  fs::current_path(work);
  const fs::path config = tempDir() / "config";
  for (const bool withLegacyFile : {false, true}) {
    if (withLegacyFile)
      Tamborel::IOHelper::SaveFile(
          legacy.string(), std::string(R"({"isInitialize":true,"dbClientID":"old-id","dbSecret":""})"));
    std::ostringstream out;
    EXPECT_EQ(AuthStatus(out), 0);
    EXPECT_NE(out.str().find(withLegacyFile ? "client id: old-id" : "client id: (not set)"),
              std::string::npos)
        << out.str();
    EXPECT_FALSE(fs::exists(config)) << "showing the state created the settings";
    EXPECT_EQ(fs::exists(legacy), withLegacyFile) << "showing the state moved the older file";
  }
  fs::current_path(previous);
}

TEST_F(AuthTest, ConfigFolderFollowsXdgOnlyWhenAbsolute) {
  const ScopedEnv home("HOME", "/home/someone");
  const struct {
    const char* xdg;
    const char* folder;
  } cases[] = {{"/etc/xdg-user", "/etc/xdg-user/wv-tools"},
               {"relative/dir", "/home/someone/.config/wv-tools"},
               {"", "/home/someone/.config/wv-tools"}};
  for (const auto& c : cases) {
    const ScopedEnv xdg("XDG_CONFIG_HOME", c.xdg);
    EXPECT_EQ(TamborelPreference::ConfigFolder(), fs::path(c.folder)) << c.xdg;
  }
}

TEST_F(AuthTest, TheAuthCommandShowsTheSecretMaskedAndNeverATokenOrSecret) {
  std::istringstream secretLine("test-secret-9f3b\n");
  std::ostringstream out;
  AuthSettingsChange change;
  change.clientId = "wv-test-client";
  change.scope = "sheets.read";
  change.readSecret = true;
  EXPECT_EQ(AuthSet(change, secretLine, out), 0);
  EXPECT_EQ(TamborelPreference::DB_SECRET(), "test-secret-9f3b");
  OAuth2Parameters issued;
  issued.AccessToken = "access-1";
  issued.RefreshToken = "refresh-1";
  issued.TokenTime = DBOAuth::Now() - 600;
  DBOAuth::SaveTokens(issued);

  EXPECT_EQ(AuthStatus(out), 0);
  const std::string shown = out.str();
  for (const char* part : {"client id: wv-test-client", "client secret: (set, 16 characters)",
                           "scope: sheets.read", "the access token is valid for ", "a refresh token is kept"})
    EXPECT_NE(shown.find(part), std::string::npos) << part << "\n" << shown;
  for (const char* secret : {"test-secret-9f3b", "access-1", "refresh-1"})
    EXPECT_EQ(shown.find(secret), std::string::npos) << secret;
  EXPECT_EQ(AuthLogout(out), 0);
  EXPECT_FALSE(DBOAuth::LoadTokens());
  ExpectNothingSecretLogged();
}

// ----- the OAuth flow ----------------------------------------------------------------------------------

TEST_F(AuthTest, WholeFlowExchangesTheCodeRefreshesAndIgnoresAWrongState) {
  const TestCertificate certificate("127.0.0.1");
  certificate.WritePem(tempDir() / "ca.pem");
  TestProvider provider(certificate);
  DBOAuth oauth(TestProvider::kClient, TestProvider::kSecret, provider.Settings(tempDir() / "ca.pem"));

  const std::string url = oauth.GetAuthURL();
  EXPECT_EQ(oauth.REDIRECT_URI.rfind("http://127.0.0.1:", 0), 0u) << oauth.REDIRECT_URI;
  for (const char* part :
       {"response_type=code", "code_challenge_method=S256", "scope=sheets.read", "&state="})
    EXPECT_NE(url.find(part), std::string::npos) << part;
  EXPECT_EQ(url.find(TestProvider::kSecret), std::string::npos);

  // The browser: the provider answers with a redirect to the listener.
  httplib::SSLClient browser("127.0.0.1", provider.port());
  browser.set_ca_cert_path((tempDir() / "ca.pem").c_str());
  browser.enable_server_certificate_verification(true);
  const auto granted = browser.Get(PathOf(url).c_str());
  ASSERT_TRUE(granted) << httplib::to_string(granted.error());
  ASSERT_EQ(granted->status, 302);
  const std::string location = granted->get_header_value("Location");
  ASSERT_EQ(location.rfind(oauth.REDIRECT_URI, 0), 0u) << location;

  const int listenerPort = std::stoi(oauth.REDIRECT_URI.substr(std::string("http://127.0.0.1:").size()));
  httplib::Client local("127.0.0.1", listenerPort);
  const auto forged = local.Get("/?code=forged&state=not-the-state");
  ASSERT_TRUE(forged);
  EXPECT_EQ(forged->status, 400) << "a request with another state is refused";
  const auto redirect = local.Get(PathOf(location).c_str());
  ASSERT_TRUE(redirect);
  EXPECT_EQ(redirect->status, 200);

  const std::string code = oauth.AwaitAccessCode(std::chrono::seconds(5));
  EXPECT_EQ(code, "code-1");
  EXPECT_FALSE(local.Get("/?code=late")) << "the listener stops after its one request";

  oauth.SetAccessCode(code);
  EXPECT_EQ(oauth.AccessToken(), "access-1");
  EXPECT_EQ(oauth.RefreshToken(), "refresh-1");
  EXPECT_TRUE(DBOAuth::HasAuthenticated(oauth.AccessToken()));
  EXPECT_LE(DBOAuth::Now() - oauth.oauth2Params.TokenTime, 5);

  oauth.RefreshAccessToken();
  EXPECT_EQ(oauth.AccessToken(), "access-2");
  EXPECT_EQ(oauth.RefreshToken(), "refresh-1") << "kept when the answer brings no new one";

  // The tokens are kept between runs, privately.
  DBOAuth::SaveTokens(oauth.oauth2Params);
  EXPECT_EQ(Mode(DBOAuth::TokensPath()), fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(Mode(DBOAuth::TokensPath().parent_path()), fs::perms::owner_all);
  const auto stored = DBOAuth::LoadTokens();
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->refreshToken, "refresh-1");
  EXPECT_EQ(stored->tokenTime, std::to_string(oauth.oauth2Params.TokenTime));
  DBOAuth::ClearAuth();
  EXPECT_FALSE(DBOAuth::LoadTokens());
  ExpectNothingSecretLogged();
}

TEST_F(AuthTest, RefusedRequestsAndUnverifiedServersReachTheCaller) {
  const TestCertificate certificate("127.0.0.1");
  TestProvider provider(certificate);
  const TestCertificate stranger("127.0.0.1");  // trusted by the client, but not the server's
  stranger.WritePem(tempDir() / "stranger.pem");
  const TestCertificate otherHost("127.0.0.2");  // the server's own, but for another address
  const TestProvider otherProvider(otherHost);
  otherHost.WritePem(tempDir() / "other-host.pem");

  const struct {
    const char* what;
    OAuthProvider settings;
  } unverified[] = {
      {"a certificate nobody trusts", provider.Settings(tempDir() / "stranger.pem")},
      {"the system's trust store", provider.Settings("")},
  };
  for (const auto& c : unverified) {
    DBOAuth oauth(TestProvider::kClient, TestProvider::kSecret, c.settings);
    oauth.GetAuthURL();
    try {
      oauth.SetAccessCode("code-1");
      ADD_FAILURE() << c.what << ": the exchange went through";
    } catch (const OAuthError& e) {
      EXPECT_NE(std::string(e.what()).find("certificate does not verify"), std::string::npos) << e.what();
      EXPECT_EQ(std::string(e.what()).find(TestProvider::kSecret), std::string::npos);
    }
  }
  EXPECT_EQ(provider.tokenRequests(), 0) << "nothing was sent to an unverified server";

  // A trusted certificate issued for another address does not verify either.
  OAuthProvider wrongHost = provider.Settings(tempDir() / "other-host.pem");
  wrongHost.tokenEndpoint = "https://127.0.0.1:" + std::to_string(otherProvider.port()) + "/token";
  DBOAuth misnamed(TestProvider::kClient, TestProvider::kSecret, wrongHost);
  misnamed.GetAuthURL();
  try {
    misnamed.SetAccessCode("code-1");
    ADD_FAILURE() << "a certificate for another address was accepted";
  } catch (const OAuthError& e) {
    EXPECT_NE(std::string(e.what()).find("certificate does not verify"), std::string::npos) << e.what();
  }

  // A verified provider that refuses: its error reaches the caller.
  certificate.WritePem(tempDir() / "ca.pem");
  DBOAuth refused(TestProvider::kClient, TestProvider::kSecret, provider.Settings(tempDir() / "ca.pem"));
  refused.GetAuthURL();
  try {
    refused.SetAccessCode("wrong-code");  // and no verifier the provider saw
    ADD_FAILURE() << "a wrong code was accepted";
  } catch (const OAuthError& e) {
    EXPECT_NE(std::string(e.what()).find("invalid_grant"), std::string::npos) << e.what();
  }
  EXPECT_FALSE(DBOAuth::HasAuthenticated(refused.AccessToken()));
  EXPECT_THROW(refused.AwaitAccessCode(std::chrono::milliseconds(10)), OAuthError) << "no redirect came";

  // Addresses without TLS, and a client without an id, are refused before anything is sent.
  OAuthProvider plain = provider.Settings(tempDir() / "ca.pem");
  plain.tokenEndpoint = "http://127.0.0.1:" + std::to_string(provider.port()) + "/token";
  EXPECT_THROW(DBOAuth(TestProvider::kClient, TestProvider::kSecret, plain).GetAuthURL(), OAuthError);
  EXPECT_THROW(DBOAuth("", TestProvider::kSecret, provider.Settings("")).GetAuthURL(), OAuthError);
  ExpectNothingSecretLogged();
}

TEST_F(AuthTest, InitRunsTheRefreshOnlyForATokenPastItsLifetime) {
  const struct {
    const char* access;
    std::string time;
    bool refreshed;
  } cases[] = {
      {"", "0", false},                                        // no token: nothing happens
      {"token", std::to_string(DBOAuth::Now() - 60), false},   // a minute old
      {"token", std::to_string(DBOAuth::Now() - 7200), true},  // two hours old
      {"token", "not a time", true},                           // unknown age
      {"token", std::to_string(DBOAuth::Now() + 9000), true},  // from the future
  };
  for (const auto& c : cases) {
    DBOAuth oauth("id", "secret", {});
    int calls = 0;
    oauth.Init(c.access, "refresh", c.time, [&calls](OAuth2Parameters& params) {
      ++calls;
      EXPECT_EQ(params.RefreshToken, "refresh");
    });
    EXPECT_EQ(calls, c.refreshed ? 1 : 0) << c.access << " " << c.time;
    EXPECT_EQ(oauth.AccessToken(), c.access);
  }
}

// ----- editor utilities --------------------------------------------------------------------------------

TEST(DefineSymbolHelper, WholeEntriesAreAddedAndRemoved) {
  const struct {
    const char* list;
    const char* symbol;
    const char* added;
    const char* removed;
  } cases[] = {
      {"A;;B", "DEV", "A;B;DEV", "A;B"},
      {"A;DEV;B", "DEV", "A;DEV;B", "A;B"},
      {"A;DEV_LOG", "DEV", "A;DEV_LOG;DEV", "A;DEV_LOG"},  // DEV_LOG is not DEV
      {"DEV_LOG;DEV", "DEV", "DEV_LOG;DEV", "DEV_LOG"},
      {"", "DEV", "DEV", ""},
      {"DEV;DEV", "DEV", "DEV;DEV", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DefineSymbolHelper::AddSymbolName(c.list, c.symbol), c.added) << c.list;
    EXPECT_EQ(DefineSymbolHelper::RemoveSymbolName(c.list, c.symbol), c.removed) << c.list;
  }
}

TEST(StringExtensions, HighlightSkipsTheSchemaLabelAndContainsLetsEmptyTextsThrough) {
  EXPECT_EQ(StringExtensions::HighlightSubstring("Schema: TableSchema", "schema", "#FF0"),
            "Schema: Table<color=#FF0>Schema</color>");
  EXPECT_EQ(StringExtensions::HighlightSubstring("Schema: Unit", "schema", "#FF0"), "Schema: Unit");
  EXPECT_EQ(StringExtensions::HighlightSubstring("Unit", "", "#FF0"), "Unit");
  EXPECT_TRUE(StringExtensions::Contains("", "x", StringComparison::Ordinal));
  EXPECT_TRUE(StringExtensions::Contains("x", "", StringComparison::Ordinal));
  EXPECT_FALSE(StringExtensions::Contains("TableUnit", "unit", StringComparison::Ordinal));
  EXPECT_TRUE(StringExtensions::Contains("TableUnit", "unit", StringComparison::OrdinalIgnoreCase));
}

}  // namespace
