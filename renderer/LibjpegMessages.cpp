// libjpeg prints its warnings about damaged JPEG data ("Corrupt JPEG data: ...") on standard
// error unless whoever sets up its error manager replaces output_message, which MuPDF's image
// decoders do not. Every error manager is set up by jpeg_std_error: this definition takes the
// place of the shared library's for the renderer, calls it, and silences the messages. The
// decoders go on reporting failures through error_exit, which they do replace.
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

extern "C" jpeg_error_mgr *jpeg_std_error(jpeg_error_mgr *manager)
{
    using SetUp = jpeg_error_mgr *(*)(jpeg_error_mgr *);
    static const SetUp library = reinterpret_cast<SetUp>(::dlsym(RTLD_NEXT, "jpeg_std_error"));
    // Without the library's own set-up no decoder can run safely: end the renderer, which
    // fails the file, rather than decode with a manager half made.
    if (!library)
        std::abort();
    library(manager);
    manager->output_message = [](j_common_ptr) {};
    return manager;
}
