// The effect creates its editor in its constructor through this one function. The plug-in links
// the real editor; engine-only builds (tests, benchmarks) link the library that answers null.
#pragma once

class AEffEditor;
class QRV;

AEffEditor* createQRVEditor(QRV* effect);
