// tarsel_standin: runs the stand-in agency server alone until SIGINT or
// SIGTERM. With --demo it serves the seeded agency of the demo data folder.
//
//   tarsel_standin --demo [--data DIR] [--host 127.0.0.1] [--settings FILE]
//                  [--https-port N] [--http-port N] [--web-port N] [--web-https-port N] [--tcp-port N]
//                  [--release DIR]
//
// Personal fields are enciphered with the deployment setting field_cipher_key,
// read like the console reads it (the file named by TARSEL_MANAGE_SETTINGS, or
// tarsel_manage.ini beside this program, or --settings); without a key they
// travel as they are.
// With --release the web listeners serve the files of DIR (a release made by
// tarsel_release) in the updater's control file folder.
// In demo mode it also serves the map page (MapPage.h) under the partner
// address it prints ("partner"). The demo's day (DemoAgency::startDay) runs a
// round every 30 seconds (--demo-push-seconds N, 0: never), and once at each
// SIGUSR1: the demo orders of demo/pushes.json move on and the connected
// riders move, pushed to the connected consoles; the riders take the orders
// the consoles dispatch through to completion.
// It prints one "name value" line per listener and the CA file, then "ready".

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <memory>
#include <string>

#include "core/DeploySettings.h"
#include "tools/standin/DemoAgency.h"
#include "tools/standin/FieldCipherHook.h"
#include "tools/standin/MapPage.h"
#include "tools/standin/StandIn.h"

namespace {

void usage() {
  std::fprintf(stderr,
               "usage: tarsel_standin [--demo] [--data DIR] [--host ADDRESS] [--settings FILE] [--https-port N]\n"
               "                      [--http-port N] [--web-port N] [--web-https-port N] [--tcp-port N]\n"
               "                      [--release DIR] [--demo-push-seconds N]\n");
}

// The folder of this executable, where a tarsel_manage.ini may stand.
QString programFolder() {
  char path[4096];
  const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
  if (n <= 0) return QString();
  path[n] = '\0';
  const std::string text(path);
  return QString::fromStdString(text.substr(0, text.rfind('/')));
}

bool readPort(const char* text, int& port) {
  char* end = nullptr;
  const long v = std::strtol(text, &end, 10);
  if (!end || *end != '\0' || v < 0 || v > 65535) return false;
  port = static_cast<int>(v);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  standin::Options options;
  bool demo = false;
  std::string data = standin::DemoAgency::defaultFolder();
  std::string settingsFile;
  std::string releaseFolder;
  int demoPushSeconds = 30;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    const bool hasValue = i + 1 < argc;
    if (arg == "--demo") {
      demo = true;
    } else if (arg == "--data" && hasValue) {
      data = argv[++i];
    } else if (arg == "--demo-push-seconds" && hasValue) {
      if (!readPort(argv[++i], demoPushSeconds)) {
        std::fprintf(stderr, "tarsel_standin: not a number of seconds: %s\n", argv[i]);
        return 2;
      }
    } else if (arg == "--release" && hasValue) {
      releaseFolder = argv[++i];
    } else if (arg == "--settings" && hasValue) {
      settingsFile = argv[++i];
    } else if (arg == "--host" && hasValue) {
      options.host = argv[++i];
    } else if ((arg == "--https-port" || arg == "--http-port" || arg == "--web-port" || arg == "--web-https-port" ||
                arg == "--tcp-port") &&
               hasValue) {
      int& port = arg == "--https-port"  ? options.restHttpsPort
                  : arg == "--http-port" ? options.restHttpPort
                  : arg == "--web-port"  ? options.webPort
                  : arg == "--web-https-port" ? options.webHttpsPort
                                         : options.tcpPort;
      if (!readPort(argv[++i], port)) {
        std::fprintf(stderr, "tarsel_standin: not a port: %s\n", argv[i]);
        return 2;
      }
    } else {
      usage();
      return 2;
    }
  }

  // The listener threads inherit this mask, so the signals reach sigwait below.
  sigset_t stopSignals;
  sigemptyset(&stopSignals);
  sigaddset(&stopSignals, SIGINT);
  sigaddset(&stopSignals, SIGTERM);
  sigset_t waited = stopSignals;
  sigaddset(&waited, SIGUSR1);  // demo mode: push the next change now
  pthread_sigmask(SIG_BLOCK, &waited, nullptr);

  try {
    DeploySettings& settings = DeploySettings::instance();
    if (settingsFile.empty()) {
      settings.load(programFolder());
    } else if (!settings.loadFile(QString::fromStdString(settingsFile))) {
      std::fprintf(stderr, "tarsel_standin: cannot read %s\n", settingsFile.c_str());
      return 2;
    }
    const QString cipherKey = settings.text(QString::fromLatin1(SettingKey::fieldCipherKey));
    standin::StandIn server(options);
    if (!cipherKey.isEmpty()) server.setFieldCipher(standin::fieldCipherWithKey(cipherKey));
    if (!releaseFolder.empty()) server.serveFolder(Constants::updateFolderPath, releaseFolder);
    std::unique_ptr<standin::DemoAgency> agency;
    if (demo) {
      agency = std::make_unique<standin::DemoAgency>(standin::DemoAgency::load(data));
      agency->install(server);
      server.start();
      std::printf("demo-data %s\n", data.c_str());
      for (const auto& login : agency->logins()) {
        std::printf("demo-login %s company %d kind %s (password in login.json)\n", login.id.c_str(), login.companyNo,
                    login.companyKind.c_str());
      }
    } else {
      server.start();
    }
    std::printf("rest-https %s\n", server.restHttpsUrl().c_str());
    std::printf("rest-http %s\n", server.restHttpUrl().c_str());
    std::printf("web %s\n", server.webUrl().c_str());
    std::printf("web-https %s\n", server.webHttpsUrl().c_str());
    if (agency) std::printf("partner %s%s\n", server.webUrl().c_str(), standin::mapPageBasePath().c_str());
    std::printf("tcp %s:%d\n", server.host().c_str(), server.tcpPort());
    std::printf("ca-file %s\n", server.caFilePath().c_str());
    if (!releaseFolder.empty())
      std::printf("release %s%s/ from %s\n", server.webUrl().c_str(), Constants::updateFolderPath, releaseFolder.c_str());
    std::printf("field-cipher %s\n", cipherKey.isEmpty() ? "off (no field_cipher_key)" : "on");
    std::printf("ready\n");
    std::fflush(stdout);

    int signal = 0;
    if (agency) {
      // The demo's day runs on its own clock; SIGUSR1 asks for a round at once.
      const auto day = agency->startDay(server, std::chrono::seconds(demoPushSeconds));
      for (;;) {
        signal = sigwaitinfo(&waited, nullptr);
        if (signal == SIGINT || signal == SIGTERM) break;
        if (signal == SIGUSR1) day->roundNow();
      }
    } else {
      sigwait(&stopSignals, &signal);
    }
    std::printf("stopping on %s\n", signal == SIGINT ? "SIGINT" : "SIGTERM");
    std::fflush(stdout);
    server.stop();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tarsel_standin: %s\n", e.what());
    return 1;
  }
  return 0;
}
