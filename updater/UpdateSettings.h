#pragma once
// The updater's deployment settings: the update server's base address
// (update_url, "http://host" without port or path), its port (update_port),
// the time-out of each request (update_timeout_ms) and the release key
// (update_public_key, Base64 of the 32 bytes of an Ed25519 public key).

#include <QByteArray>
#include <QString>

namespace UpdateSettings {

// The base address when it is "http://host" with nothing else; empty otherwise.
QString func_BaseUrl();
int func_Port();
int func_TimeoutMs();
// The 32 key bytes; empty when none is configured or it is not a key.
QByteArray func_PublicKey();

// "%s:%d%s" of base address, port and the control file path; empty when the
// base address is not usable.
QString func_ControlFileUrl();

}  // namespace UpdateSettings
