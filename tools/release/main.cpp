// The release maker.
//
//   tarsel_release keygen <private-key-file>   new key pair; prints the public key
//   tarsel_release pubkey <private-key-file>   prints the public key
//   tarsel_release make --key <private-key-file> --version a.b.c.d [--no-restart]
//                  <program-folder> <out-folder>
//
// The public key (Base64) is the updater's update_public_key setting. A
// private key file holds Base64 of the 32-byte key or an Ed25519 PEM key
// ("openssl genpkey -algorithm ed25519"). "make" writes tarsel_manage.zip,
// prod_tarsel_manage.inf and prod_tarsel_manage.inf.sig into out-folder, to
// be published in the control file's folder on the update server.
#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <QTextStream>

#include "updater/ReleaseMaker.h"
#include "updater/Signature.h"

namespace {

int usage() {
  QTextStream(stderr) << "usage: tarsel_release keygen <key-file>\n"
                         "       tarsel_release pubkey <key-file>\n"
                         "       tarsel_release make --key <key-file> --version a.b.c.d [--no-restart] "
                         "<program-folder> <out-folder>\n";
  return 2;
}

QByteArray readKey(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return QByteArray();
  return Signature::func_DecodePrivateKey(file.readAll());
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QStringList args = app.arguments().mid(1);
  QTextStream out(stdout);
  QTextStream err(stderr);
  if (args.isEmpty()) return usage();
  const QString command = args.takeFirst();

  if (command == QLatin1String("keygen") && args.size() == 1) {
    if (QFile::exists(args[0])) {
      err << "tarsel_release: " << args[0] << " exists; not replaced\n";
      return 1;
    }
    const Signature::TKeyPair pair = Signature::func_NewKeyPair();
    QFile file(args[0]);
    if (pair.privateKey.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::NewOnly) ||
        !file.setPermissions(QFile::ReadOwner | QFile::WriteOwner) || file.write(pair.privateKey.toBase64() + '\n') < 0) {
      err << "tarsel_release: cannot write " << args[0] << "\n";
      return 1;
    }
    out << pair.publicKey.toBase64() << "\n";
    return 0;
  }
  if (command == QLatin1String("pubkey") && args.size() == 1) {
    const QByteArray publicKey = Signature::func_PublicKeyOf(readKey(args[0]));
    if (publicKey.isEmpty()) {
      err << "tarsel_release: " << args[0] << " holds no Ed25519 private key\n";
      return 1;
    }
    out << publicKey.toBase64() << "\n";
    return 0;
  }
  if (command == QLatin1String("make")) {
    QString keyFile, version;
    bool restart = true;
    QStringList folders;
    for (int i = 0; i < args.size(); ++i) {
      if (args[i] == QLatin1String("--key") && i + 1 < args.size())
        keyFile = args[++i];
      else if (args[i] == QLatin1String("--version") && i + 1 < args.size())
        version = args[++i];
      else if (args[i] == QLatin1String("--no-restart"))
        restart = false;
      else
        folders << args[i];
    }
    if (keyFile.isEmpty() || version.isEmpty() || folders.size() != 2) return usage();
    const QByteArray key = readKey(keyFile);
    if (key.isEmpty()) {
      err << "tarsel_release: " << keyFile << " holds no Ed25519 private key\n";
      return 1;
    }
    ReleaseMaker::TRelease release;
    QString error;
    if (!ReleaseMaker::func_MakeRelease(folders[0], folders[1], version, restart, key, &release, &error)) {
      err << "tarsel_release: " << error << "\n";
      return 1;
    }
    out << release.controlPath << "\n" << release.signaturePath << "\n" << release.archivePath << "\n";
    return 0;
  }
  return usage();
}
