# MuPDF with ICC colour management, as the imported target MuPDF::MuPDF.
#
# Debian's libmupdf-dev is built without colour management, so the build tree builds MuPDF's
# libraries once from Debian's own source package (scripts/build-mupdf.sh, a few minutes)
# and keeps them in <build>/mupdf; later builds reuse them. The recipe runs again only when
# the script, our changes to MuPDF in scripts/mupdf-patches/ or the Little CMS mapping in
# cmake/lcms2mt/ change.
include_guard(GLOBAL)
enable_language(C)
find_package(PkgConfig REQUIRED)
# What MuPDF's own build links against with USE_SYSTEM_LIBS, plus stock Little CMS.
pkg_check_modules(MUPDF_SYSTEM_LIBS REQUIRED IMPORTED_TARGET
  freetype2 harfbuzz libopenjp2 libjpeg zlib gumbo jbig2dec mujs lcms2)
find_package(Threads REQUIRED)

set(MUPDF_DIR ${CMAKE_BINARY_DIR}/mupdf)
set(MUPDF_LIBRARY ${MUPDF_DIR}/lib/libmupdf.a)
set(MUPDF_THIRD_LIBRARY ${MUPDF_DIR}/lib/libmupdf-third.a)
set(MUPDF_FONTS_LIBRARY ${MUPDF_DIR}/lib/libmupdf-fonts.a)

# MuPDF is C; it shares our compiler launcher (ccache) when one is set.
set(mupdf_launcher ${CMAKE_C_COMPILER_LAUNCHER})
if(NOT mupdf_launcher)
  set(mupdf_launcher ${CMAKE_CXX_COMPILER_LAUNCHER})
endif()
list(JOIN mupdf_launcher " " mupdf_launcher)
string(STRIP "${mupdf_launcher} ${CMAKE_C_COMPILER}" mupdf_cc)

file(GLOB mupdf_patches CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/scripts/mupdf-patches/*.patch)
add_custom_command(
  OUTPUT ${MUPDF_LIBRARY} ${MUPDF_THIRD_LIBRARY} ${MUPDF_FONTS_LIBRARY}
  COMMAND ${CMAKE_COMMAND} -E env "CC=${mupdf_cc}" ${PROJECT_SOURCE_DIR}/scripts/build-mupdf.sh ${MUPDF_DIR}
  DEPENDS
    ${PROJECT_SOURCE_DIR}/scripts/build-mupdf.sh
    ${PROJECT_SOURCE_DIR}/cmake/lcms2mt/lcms2mt.h
    ${PROJECT_SOURCE_DIR}/cmake/lcms2mt/lcms2mt_plugin.h
    ${mupdf_patches}
  COMMENT "Building MuPDF with colour management from Debian's source package (first build only)"
  VERBATIM USES_TERMINAL)
add_custom_target(mupdf_libraries DEPENDS ${MUPDF_LIBRARY} ${MUPDF_THIRD_LIBRARY} ${MUPDF_FONTS_LIBRARY})

# The headers appear with the first build; the folder must exist before it.
file(MAKE_DIRECTORY ${MUPDF_DIR}/include)
add_library(MuPDF::MuPDF STATIC IMPORTED GLOBAL)
set_target_properties(MuPDF::MuPDF PROPERTIES
  IMPORTED_LOCATION ${MUPDF_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${MUPDF_DIR}/include
  INTERFACE_LINK_LIBRARIES "${MUPDF_THIRD_LIBRARY};${MUPDF_FONTS_LIBRARY};PkgConfig::MUPDF_SYSTEM_LIBS;Threads::Threads;m")
add_dependencies(MuPDF::MuPDF mupdf_libraries)
