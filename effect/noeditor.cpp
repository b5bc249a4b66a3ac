#include "effect/editorfactory.h"

// Engine-only builds have no editor; the effect skips every call into it.
AEffEditor* createQRVEditor(QRV* /*effect*/) { return nullptr; }
