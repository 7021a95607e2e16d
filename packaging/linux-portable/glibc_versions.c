/* The portable game asks for no glibc symbol newer than GLIBC_2.34, which every desktop Linux of the
 * last years has. Built with Debian 12's glibc (2.36), two symbols would be newer; the link
 * (cmake/linux_portable.cmake, -Wl,--wrap) sends their calls here:
 *
 *   hypot       glibc 2.35 added hypot@GLIBC_2.35 beside hypot@GLIBC_2.2.5. Both compute the same
 *               __ieee754_hypot; the older one's wrapper keeps the SVID error handling, which gives
 *               the same value and errno. Bound to the older version. (Only the pads' sticks use it.)
 *   arc4random  new in glibc 2.36; std::random_device in the static libstdc++ refers to it. Given
 *               from getentropy (glibc 2.25), the kernel's random bytes it reads itself. */
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

__asm__(".symver tb_hypot_glibc_2_2_5, hypot@GLIBC_2.2.5");
double tb_hypot_glibc_2_2_5(double x, double y);

double __wrap_hypot(double x, double y);
double __wrap_hypot(double x, double y) { return tb_hypot_glibc_2_2_5(x, y); }

uint32_t __wrap_arc4random(void);
uint32_t __wrap_arc4random(void) {
    uint32_t value;
    if (getentropy(&value, sizeof value) != 0) abort(); /* as arc4random, which never fails */
    return value;
}
