#pragma once
// The console's field cipher as a hook of the stand-in, so that the stand-in
// reads and writes personal fields as the agency server does.

#include <QString>

#include "tools/standin/StandIn.h"

namespace standin {

// The field cipher with this key (the deployment's field_cipher_key).
FieldCipher fieldCipherWithKey(const QString& key);

}  // namespace standin
