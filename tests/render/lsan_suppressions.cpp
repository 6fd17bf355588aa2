// Mesa's software GL, X and the desktop bus keep a few allocations for the life of the
// process; they are not ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libEGL_mesa\nleak:libGLX_mesa\nleak:swrast_dri\nleak:libLLVM\nleak:libgallium\nleak:libglapi\n"
           "leak:libdrm\nleak:libX11\nleak:libxcb\nleak:libSDL2\nleak:libdbus\n";
}
