// The demo agency, in-process and as the tarsel_standin program.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <thread>

#include "core/CipherUtils.h"
#include "core/Clock.h"
#include "standin/TestClients.h"
#include "support/TestFiles.h"
#include "tools/standin/DemoAgency.h"
#include "tools/standin/FieldCipherHook.h"
#include "tools/standin/StandIn.h"

using namespace standin;
using namespace standin_test;

namespace {

// Checks the demo agency in three ways: inside the test process, as a separate program, and as
// data files compared with the map page. In process, a login returns a token that the test hands
// to later calls. For the program, DemoProgram starts a child and collects its output lines, and
// these supply the address, certificate file and login for a real request. Both routes build the
// login packet with loginBody, which inserts its values unescaped. The clock is shared by the
// whole process, so a test that freezes it relies on TearDown to release it.
std::string loginBody(const std::string& id, const std::string& pwd) {
  return R"({"id":")" + id + R"(","pwd":")" + pwd + R"(","deliver":false})";
}

class DemoAgencyTest : public ::testing::Test {
 protected:
  // No login happens here: each test picks the account, and so the company, it needs.
  void SetUp() override {
    demo.install(server);
    server.start();
  }
  // Runs after a failed assertion too, so a frozen time does not leak into later tests.
  void TearDown() override { Clock::useSystemClock(); }

  // Goes over HTTPS, so the request needs the certificate file of the running server. The default
  // empty token suits the login itself.
  JsonValue call(const std::string& code, const std::string& body, const std::string& token = "") {
    HttpCall c;
    c.url = server.restHttpsUrl();
    c.caFile = server.caFilePath();
    c.body = requestPacket(code, body, token);
    return JsonValue::parse(request(c).body);
  }
  // A refused login yields an empty string, with which later requests are refused as well.
  std::string login(const DemoLogin& who) {
    return call("STAFF_LOGIN_REQUEST", loginBody(who.id, who.password))["header"]["token"].asString();
  }

  DemoAgency demo = DemoAgency::load(DemoAgency::defaultFolder());
  // Declared last so that it is destroyed first, while the agency it serves still exists.
  StandIn server;
};

TEST_F(DemoAgencyTest, SeedsCompaniesOfEachKindWithAManagerLogin) {
  std::map<std::string, int> kinds;
  // A kind seen for the first time starts at 0. Comparing whole maps also catches an unexpected
  // kind, not just a wrong count.
  for (const auto& c : demo.companies()) kinds[c["kindCode"].asString()]++;
  // The second branch is the first one's share partner; a second quarter
  // holds a branch the first one shares with and a stopped one; the office
  // has levels below it down to the last, and the first branch a stopped
  // office.
  EXPECT_EQ(kinds, (std::map<std::string, int>{{"A", 6}, {"B", 4}, {"Q", 2}}));
  ASSERT_EQ(demo.logins().size(), 3u);
  for (const auto& login : demo.logins()) EXPECT_FALSE(login.companyKind.empty()) << login.id;
  EXPECT_FALSE(demo.shops().empty());
  EXPECT_FALSE(demo.orders().empty());
  // Company summaries inside riders and shops are filled from the company records.
  EXPECT_EQ(demo.staff()[0]["company"]["name"].asString(), "타르셀 운영본사");
  EXPECT_FALSE(demo.staff()[0]["company"].has("setting"));
}

TEST_F(DemoAgencyTest, LoginAnswersWithTheManagerAndASessionToken) {
  const DemoLogin& who = demo.logins().back();
  const JsonValue ok = call("STAFF_LOGIN_REQUEST", loginBody(who.id, who.password));
  EXPECT_EQ(ok["header"]["resultCode"].asString(), "0000");
  EXPECT_EQ(ok["header"]["serviceCode"].asString(), "STAFF_LOGIN_RESPONSE");
  EXPECT_FALSE(ok["header"]["token"].asString().empty());
  EXPECT_EQ(ok["body"]["id"].asString(), who.id);
  EXPECT_EQ(ok["body"]["roles"][0].asString(), "M");
  EXPECT_EQ(ok["body"]["company"]["kindCode"].asString(), who.companyKind);

  struct Case {
    std::string id, pwd, code;
  };
  // A wrong password and an unknown id get the same code, 0002, while an empty password gets 0003.
  // None of them gets a token or a body.
  for (const Case& c :
       {Case{who.id, "wrong", "0002"}, Case{"nobody", who.password, "0002"}, Case{who.id, "", "0003"}}) {
    SCOPED_TRACE(c.id + "/" + c.pwd);
    const JsonValue refused = call("STAFF_LOGIN_REQUEST", loginBody(c.id, c.pwd));
    EXPECT_EQ(refused["header"]["resultCode"].asString(), c.code);
    EXPECT_TRUE(refused["header"]["token"].asString().empty());
    EXPECT_TRUE(refused["body"].isMissing());
  }
}

TEST_F(DemoAgencyTest, RequestsNeedTheSessionTokenAndSearchTheCompanyTree) {
  EXPECT_EQ(call("ORDER_SEARCH_REQUEST", "{}", "made-up")["header"]["resultCode"].asString(), "0001");

  // Frozen before the searches, so the dates expected below do not depend on the day of the run:
  // 05:30 on May 2 gives 2024-05-01 and sale numbers starting with 20240501.
  Clock::freezeAt(QDateTime(QDate(2024, 5, 2), QTime(5, 30)));  // before 06:00: the business day of May 1
  const DemoLogin* q = nullptr;
  const DemoLogin* a = nullptr;
  for (const auto& l : demo.logins()) {
    if (l.companyKind == "Q") q = &l;
    if (l.companyKind == "A") a = &l;
  }
  // Both pointers stay null if the data has no such login, so this must stop the test before they
  // are dereferenced.
  ASSERT_TRUE(q && a);
  const JsonValue all = call("ORDER_SEARCH_REQUEST", R"({"page":0,"size":999})", login(*q));
  const JsonValue office = call("ORDER_SEARCH_REQUEST", R"({"page":0,"size":999})", login(*a));
  ASSERT_EQ(all["header"]["resultCode"].asString(), "0000");
  EXPECT_EQ(all["body"].keys(), (std::vector<std::string>{"total", "pages", "list"}));
  EXPECT_EQ(all["body"]["total"].asInt(), static_cast<long long>(demo.orders().size()));
  // The comparison is strict, so the data must keep at least one order outside the office's part
  // of the tree.
  EXPECT_LT(office["body"]["total"].asInt(), all["body"]["total"].asInt());
  EXPECT_EQ(all["body"]["list"][0]["requestDt"].asString().substr(0, 10), "2024-05-01");
  EXPECT_EQ(all["body"]["list"][0]["saleNo"].asString().substr(0, 8), "20240501");

  // Pages count from 0, so this is the second one. The page count rounds up: five shops at two a
  // page give (5 + 1) / 2 = 3. The subtraction below is unsigned and needs at least two shops.
  const JsonValue paged = call("SHOP_SEARCH_REQUEST", R"({"page":1,"size":2})", login(*q));
  const std::size_t shops = demo.shops().size();
  EXPECT_EQ(paged["body"]["pages"].asInt(), static_cast<long long>((shops + 1) / 2));
  EXPECT_EQ(paged["body"]["list"].size(), std::min<std::size_t>(2, shops - 2));
}

TEST_F(DemoAgencyTest, TheZoneSearchMatchesPartOfTheDistrictOrTheTown) {
  const std::string token = login(demo.logins().front());
  // The third row pairs a district with a city that does not have it: the city and district must
  // match together, so nothing is found.
  const struct {
    const char* body;
    const char* first;  // emdNm of the first found, nullptr none
  } cases[] = {{R"({"siNm":"서울특별시","sggNm":"강남"})", "개포동"},
               {R"({"siNm":"세종특별자치시","emdNm":"한솔"})", "한솔동"},
               {R"({"siNm":"세종특별자치시","sggNm":"강남"})", nullptr}};
  for (const auto& c : cases) {
    const JsonValue list = call("JUSO_REGIONS_INFO_REQUEST", c.body, token)["body"]["list"];
    // The continue keeps the code below from reading the first entry of an empty list.
    if (!c.first) {
      EXPECT_EQ(list.size(), 0u) << c.body;
      continue;
    }
    ASSERT_GT(list.size(), 0u) << c.body;
    EXPECT_EQ(list[0]["emdNm"].asString(), c.first) << c.body;
  }
}

TEST_F(DemoAgencyTest, AnAreaCopiedFromAnotherCompanyOfTheTreeJoinsTheAreasWithItsPoints) {
  // Logs in anew with the first account of the kind. Both returns must have the same type for the
  // lambda's return type to be deduced, hence std::string() and not "".
  const auto of = [&](const char* kind) {
    for (const DemoLogin& who : demo.logins())
      if (who.companyKind == kind) return login(who);
    return std::string();
  };
  const std::string branch = of("B"), office = of("A");  // 200 and its office 300
  const auto bunjis = [&](const std::string& token, const char* body) {
    std::vector<std::string> out;
    // Named so that the reply lives through the loop: before C++23, a temporary inside a range-for
    // expression is destroyed before the first pass.
    const JsonValue answer = call("JUSO_COMPANY_SEARCH_REQUEST", body, token);
    for (const JsonValue& p : answer["body"]["list"].items()) out.push_back(p["bunji"].asString());
    return out;
  };
  // One area of a company below the session's, never one above it.
  EXPECT_EQ(bunjis(branch, R"({"page":0,"size":9999,"regionNo":1})"), (std::vector<std::string>{"824-1", "736-1"}));
  EXPECT_TRUE(bunjis(office, R"({"page":0,"size":9999,"regionNo":11})").empty());
  EXPECT_EQ(bunjis(office, R"({"page":0,"size":9999})").size(), 3u);  // no area: the session's company's own

  // The branch asks for two areas, one of which it already has. The reply lists both in the order
  // sent, each with its number.
  const JsonValue added = call("JUSO_COMPANY_REGIONS_EDIT_REQUEST",
                               R"({"companyNo":200,"regions":[{"siNm":"서울특별시","sggNm":"강남구","emdNm":"역삼동","liNm":""},)"
                               R"({"siNm":"서울특별시","sggNm":"강남구","emdNm":"논현동","liNm":""}]})",
                               branch)["body"]["regions"];
  ASSERT_EQ(added.size(), 2u);
  EXPECT_EQ(added[0]["emdNm"].asString(), "역삼동");
  EXPECT_GT(added[0]["no"].asInt(), 12);
  EXPECT_EQ(added[1]["no"].asInt(), 11);  // had it: kept, not twice
  std::vector<std::string> towns;
  const JsonValue areas = call("JUSO_COMPANY_REGIONS_INFO_REQUEST", R"({"companyNo":200})", branch);
  for (const JsonValue& r : areas["body"]["regions"].items()) towns.push_back(r["emdNm"].asString());
  // The two areas it had come first and the new one last: three in all, not four.
  EXPECT_EQ(towns, (std::vector<std::string>{"논현동", "신사동", "역삼동"}));
}

TEST_F(DemoAgencyTest, FieldCipherHookDeciphersThePasswordAndEnciphersPersonalFields) {
  // A readable cipher for the test: "enc(ab)" has 7 characters, so substr(4, 2) gives "ab", and
  // other text comes back unchanged. The prefix is tested first, so back() is not called on an
  // empty string.
  server.setFieldCipher({[](const std::string& s) { return "enc(" + s + ")"; },
                         [](const std::string& s) {
                           return s.rfind("enc(", 0) == 0 && s.back() == ')' ? s.substr(4, s.size() - 5) : s;
                         }});
  const DemoLogin& who = demo.logins().front();
  const JsonValue plain = call("STAFF_LOGIN_REQUEST", loginBody(who.id, who.password));
  EXPECT_EQ(plain["header"]["resultCode"].asString(), "0000");  // no cipher text: taken as it is
  const JsonValue ok = call("STAFF_LOGIN_REQUEST", loginBody(who.id, "enc(" + who.password + ")"));
  ASSERT_EQ(ok["header"]["resultCode"].asString(), "0000");
  const std::string cell = ok["body"]["cellNo"].asString();
  EXPECT_EQ(cell.substr(0, 4), "enc(");
  // Deciphering must give the stored number back, so the reply is a reversible form of the record
  // and not merely altered text.
  EXPECT_EQ(server.decipher(cell), demo.staff().front()["cellNo"].asString());
  EXPECT_EQ(ok["body"]["company"]["telNo"].asString().substr(0, 4), "enc(");
}

TEST_F(DemoAgencyTest, ConsoleFieldCipherReadsTheEncipheredPasswordAndWritesCipherTexts) {
  const QString key = QStringLiteral("standintestkey0123456789abcdefgh");  // a test value
  server.setFieldCipher(fieldCipherWithKey(key));
  const DemoLogin& who = demo.logins().front();
  // "E" enciphers and "D" below deciphers. Both need the key given to the server, or neither the
  // login nor the comparison would work.
  const std::string pwd = func_EncryptDecrypt(QString::fromStdString(who.password), "E", key).toStdString();
  ASSERT_GE(pwd.size(), 24u);
  const JsonValue ok = call("STAFF_LOGIN_REQUEST", loginBody(who.id, pwd));
  ASSERT_EQ(ok["header"]["resultCode"].asString(), "0000");
  const QString cell = QString::fromStdString(ok["body"]["cellNo"].asString());
  EXPECT_NE(cell.toStdString(), demo.staff().front()["cellNo"].asString());
  EXPECT_EQ(func_EncryptDecrypt(cell, "D", key).toStdString(), demo.staff().front()["cellNo"].asString());
}

TEST_F(DemoAgencyTest, NoticesAreServedOnTheWebListenerWithoutASessionToken) {
  // Built by hand because call posts to the REST address, while notices are requested from the web
  // listener.
  HttpCall c;
  c.url = server.webUrl() + Constants::noticePath;
  c.body = requestPacket("NOTICE_SEARCH_REQUEST",
                         R"({"page":0,"size":10,"companyNo":100,"kindCode":"","confirmYn":""})", "");
  const JsonValue reply = JsonValue::parse(request(c).body);
  EXPECT_EQ(reply["header"]["resultCode"].asString(), "0000");
  EXPECT_GE(reply["body"]["list"].size(), 1u);
  // Comparing the vectors fixes the order of the fields as well as their names.
  EXPECT_EQ(reply["body"]["list"][0].keys(),
            (std::vector<std::string>{"no", "companyNo", "kindCode", "title", "memo", "blink", "confirmYn", "createdDt",
                                      "modifiedDt"}));
}

TEST_F(DemoAgencyTest, TheManualAndTaxCertificatePagesAreServed) {
  // The first path carries a query, and the page must be found all the same.
  for (const char* path : {"/manual/?actor=branch", "/demo/tax-certificate"}) {
    SCOPED_TRACE(path);
    HttpCall c;
    c.method = "GET";
    c.url = server.webUrl() + path;
    const HttpResult page = request(c);
    EXPECT_EQ(page.status, 200);
    EXPECT_NE(page.header("Content-Type").find("text/html"), std::string::npos);
    EXPECT_NE(page.body.find("<title>"), std::string::npos);
  }
}

TEST(DemoAgencyData, DamagedDataFileIsReportedByName) {
  const TestFolder made;
  ASSERT_TRUE(made.isValid());
  const std::string folder = made.path();
  // Each file is copied whole except shops.json, which is cut off inside its array, so a load
  // error can come only from that one. The streams close at the end of each pass, so the copies
  // are complete before load reads them.
  for (const char* name :
       {"companies.json", "staff.json", "shops.json", "orders.json", "partners.json", "notices.json", "login.json"}) {
    std::ifstream in(DemoAgency::defaultFolder() + "/" + name, std::ios::binary);
    std::ofstream out(std::string(folder) + "/" + name, std::ios::binary);
    out << (std::string(name) == "shops.json" ? std::string("{\"shops\": [")
                                              : std::string(std::istreambuf_iterator<char>(in), {}));
  }
  try {
    DemoAgency::load(folder);
    // Reached only if load did not throw.
    ADD_FAILURE() << "a damaged file was accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("shops.json"), std::string::npos) << e.what();
  }
}

// The program, run as a child process: reads its "name value" lines until "ready".
class DemoProgram {
 public:
  // Connects the child's standard output to a pipe that the parent reads. If pipe or fork fails,
  // pid_ stays or becomes -1, which started() reports.
  explicit DemoProgram(const std::string& settingsFile = "") {
    int out[2];
    if (pipe(out) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);  // never outlives the test
      dup2(out[1], STDOUT_FILENO);
      // After dup2, standard output is the child's one remaining handle on the pipe, so the reader
      // sees the end when the program exits.
      close(out[0]);
      close(out[1]);
      if (settingsFile.empty()) {
        execl(TARSEL_STANDIN_PROGRAM, TARSEL_STANDIN_PROGRAM, "--demo", static_cast<char*>(nullptr));
      } else {
        execl(TARSEL_STANDIN_PROGRAM, TARSEL_STANDIN_PROGRAM, "--demo", "--settings", settingsFile.c_str(),
              static_cast<char*>(nullptr));
      }
      // Reached only when execl fails. _exit leaves out the exit handlers and buffered output
      // copied from the test process.
      _exit(127);
    }
    // If the parent kept its write end open, read would never report the end of the output.
    close(out[1]);
    fd_ = out[0];
  }
  ~DemoProgram() {
    // Once the child has been waited for, its process id may belong to another process, so it must
    // not be signalled again. Otherwise the wait after the kill keeps a zombie from remaining.
    if (pid_ > 0 && !reaped_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
    if (fd_ >= 0) close(fd_);
  }

  // Reads lines until `last` or the time runs out.
  std::map<std::string, std::string> readUntil(const std::string& last, std::chrono::milliseconds timeout) {
    std::map<std::string, std::string> values;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      // Lines already received are handled before more is read. Whatever follows the wanted line
      // stays in text_ for the next call.
      const auto nl = text_.find('\n');
      if (nl != std::string::npos) {
        const std::string line = text_.substr(0, nl);
        text_.erase(0, nl + 1);
        const auto space = line.find(' ');
        // Splits at the first space only: "demo-login a b" gives the name "demo-login" and the
        // value "a b". A line without a space gets an empty value, and a repeated name keeps its
        // last one.
        values[line.substr(0, space)] = space == std::string::npos ? "" : line.substr(space + 1);
        // Compares only the start of the line, so a value may follow the awaited name.
        if (line.rfind(last, 0) == 0) return values;
        continue;
      }
      pollfd p{fd_, POLLIN, 0};
      // Waits at most 100 ms at a time, so the deadline is checked regularly even when the program
      // is silent.
      if (poll(&p, 1, 100) <= 0) continue;
      char buf[512];
      const ssize_t n = read(fd_, buf, sizeof buf);
      // Zero is the end of the output and a negative value an error. Either way the lines gathered
      // so far are returned, so callers must check that the one they wanted is there.
      if (n <= 0) break;
      text_.append(buf, static_cast<size_t>(n));
    }
    return values;
  }

  // Exit status after `signal`, or -1 when it did not end within the time.
  int stopWith(int signal, std::chrono::milliseconds timeout) {
    kill(pid_, signal);
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (std::chrono::steady_clock::now() < deadline) {
      int status = 0;
      // WNOHANG returns 0 while the child still runs, which leads to the sleep and another try.
      if (waitpid(pid_, &status, WNOHANG) == pid_) {
        reaped_ = true;
        // A child ended by a signal gives 128 plus its number, so SIGKILL (9) gives 137. A result
        // of 0 therefore means that the program exited by itself.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(10ms);
    }
    // reaped_ is still false here, so the destructor kills the child.
    return -1;
  }

  bool started() const { return pid_ > 0 && fd_ >= 0; }

 private:
  pid_t pid_ = -1;
  int fd_ = -1;
  bool reaped_ = false;
  std::string text_;
};

TEST(DemoProgramRun, AnswersALoginShapedPacketAndStopsOnItsSignal) {
  const QString key = QStringLiteral("standintestkey0123456789abcdefgh");  // a test value
  const TestFolder made;
  ASSERT_TRUE(made.isValid());
  const std::string folder = made.path();
  const std::string settings = std::string(folder) + "/tarsel_manage.ini";
  // The temporary stream closes at the end of this statement, so the file is complete before the
  // program reads it.
  std::ofstream(settings) << "field_cipher_key=" << key.toStdString() << "\n";

  struct Case {
    int signal;
    std::string settingsFile;
    const char* cipher;
  };
  // Two runs cover both stop signals, and the program with and without a cipher key.
  for (const Case& c : {Case{SIGTERM, "", "off"}, Case{SIGINT, settings, "on"}}) {
    SCOPED_TRACE(c.signal == SIGTERM ? "SIGTERM" : "SIGINT");
    DemoProgram program(c.settingsFile);
    ASSERT_TRUE(program.started());
    auto lines = program.readUntil("ready", 10000ms);
    ASSERT_TRUE(lines.count("ready")) << "the program did not report ready";
    ASSERT_TRUE(lines.count("rest-https") && lines.count("ca-file") && lines.count("tcp"));
    EXPECT_EQ(lines["field-cipher"].substr(0, std::string(c.cipher).size()), c.cipher);

    const auto manager = lines["demo-login"];
    // The value starts with the id, which ends at the first space.
    const std::string id = manager.substr(0, manager.find(' '));
    // With the settings file the program holds the key, so the password is sent enciphered with
    // that same key.
    const std::string pwd = c.settingsFile.empty()
                                ? std::string("demo-only-1234")
                                : func_EncryptDecrypt(QStringLiteral("demo-only-1234"), "E", key).toStdString();
    HttpCall call;
    call.url = lines["rest-https"] + "/";
    call.caFile = lines["ca-file"];
    call.body = requestPacket("STAFF_LOGIN_REQUEST", loginBody(id, pwd));
    const HttpResult r = request(call);
    ASSERT_EQ(r.code, CURLE_OK);
    const JsonValue reply = JsonValue::parse(r.body);
    EXPECT_EQ(reply["header"]["resultCode"].asString(), "0000");
    EXPECT_EQ(reply["body"]["id"].asString(), id);

    EXPECT_EQ(program.stopWith(c.signal, 5000ms), 0);
    // The pipe keeps what the program wrote before it exited, so its last line can still be read.
    EXPECT_TRUE(program.readUntil("stopping", 1000ms).count("stopping"));
    EXPECT_NE(access(lines["ca-file"].c_str(), F_OK), 0);  // its certificate folder is gone
  }
}

}  // namespace

// The demo map page at 1366 x 768 (the map window's map area, about 930 x
// 680 px): every demo rider, on any step of his round, lies inside the view
// around the company centre of each demo login, his marker and name whole.
TEST(DemoMapPage, EveryDemoRiderIsInViewAroundEachDemoLoginsCompany) {
  const std::string folder = standin::DemoAgency::defaultFolder();
  std::ifstream page(folder + "/../map/ManageMap_v3.html");
  ASSERT_TRUE(page.good());
  // The extra parentheses around the first argument keep this from being parsed as a function
  // declaration.
  const std::string html((std::istreambuf_iterator<char>(page)), std::istreambuf_iterator<char>());
  const std::string key = "var DEG_PER_PX = ";
  const std::size_t at = html.find(key);
  ASSERT_NE(at, std::string::npos);
  // The scale is read from the page itself, so the test follows a change made there. std::stod
  // stops at the first character that is not part of the number.
  const double degPerPx = std::stod(html.substr(at + key.size()));
  const auto demo = standin::DemoAgency::load(folder);
  // Half of 930 is 465, less 60 leaves 405 px to each side; the height below leaves 340 - 20 = 320
  // px.
  const double halfWidth = 930 / 2.0 - 60;  // less a name beside the marker
  const double halfHeight = 680 / 2.0 - 20;
  const double roundStep = 0.0003;          // a rider's round around his place
  for (const long long companyNo : {100LL, 200LL, 300LL}) {
    const standin::JsonValue* company = nullptr;
    for (const auto& c : demo.companies())
      if (c["no"].asInt() == companyNo) company = &c;
    ASSERT_NE(company, nullptr);
    // A centre latitude of 0 counts as not set, and the company's own position is used instead.
    const bool centred = (*company)["centerLat"].asDouble() != 0;
    const double lat = centred ? (*company)["centerLat"].asDouble() : (*company)["lat"].asDouble();
    const double lng = centred ? (*company)["centerLng"].asDouble() : (*company)["lng"].asDouble();
    for (const auto& rider : demo.staff()) {
      // Riders without a position, or with latitude 0, are left out of the check.
      if (!rider.has("lat") || rider["lat"].asDouble() == 0) continue;
      SCOPED_TRACE(rider["name"].asString() + " around " + std::to_string(companyNo));
      // The step is added to the distance before dividing, so the farthest point of the round is
      // tested: 0.0100 degrees away counts as 0.0103. Both axes use the same scale.
      EXPECT_LE((std::abs(rider["lng"].asDouble() - lng) + roundStep) / degPerPx, halfWidth);
      EXPECT_LE((std::abs(rider["lat"].asDouble() - lat) + roundStep) / degPerPx, halfHeight);
    }
  }
}
