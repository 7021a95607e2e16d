// Starts the platform and stops it again: exits 0 when InitPlatform succeeded, 1 when it returned
// -1, 2 for any other result.
#include "platform.h"

int main() {
    SetWindowTitle("Tirpa & Brumli probe");
    const int result = InitPlatform();
    if (result == -1) return 1;
    if (result != 0) return 2;
    ShutdownPlatform();
    return 0;
}
