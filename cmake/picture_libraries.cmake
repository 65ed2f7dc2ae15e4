# The libraries of today's picture formats, as imported targets the decode
# layer links:
#   ImageSaver::webp   libwebp and libwebpdemux (WebP, its first frame when animated)
#   ImageSaver::heif   libheif (HEIC through libde265, AVIF through dav1d)
#   ImageSaver::exif   libexif (a JPEG's and a WebP's orientation)
#   ImageSaver::exiv2  exiv2 (a picture's EXIF, IPTC and XMP; for win64 with
#                      its XMP SDK, expat, zlib and exiv2lib_STATIC)
# All come through pkg-config: natively from Debian's packages, for win64 from
# the static archives that tools/setup.sh builds, whose private dependencies
# (libheif's libde265, dav1d and libstdc++) and flags (LIBHEIF_STATIC_BUILD)
# are taken from the .pc files' static view.
find_package(PkgConfig REQUIRED)

function(imagesaver_picture_library target)
  string(MAKE_C_IDENTIFIER "${target}" prefix)
  pkg_check_modules(${prefix} REQUIRED ${ARGN})
  if(CMAKE_CROSSCOMPILING)
    set(prefix ${prefix}_STATIC)
  endif()
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  target_include_directories(${target} INTERFACE ${${prefix}_INCLUDE_DIRS})
  target_compile_options(${target} INTERFACE ${${prefix}_CFLAGS_OTHER})
  target_link_directories(${target} INTERFACE ${${prefix}_LIBRARY_DIRS})
  target_link_libraries(${target} INTERFACE ${${prefix}_LIBRARIES})
endfunction()

imagesaver_picture_library(ImageSaver::webp libwebp libwebpdemux)
imagesaver_picture_library(ImageSaver::heif libheif)
imagesaver_picture_library(ImageSaver::exif libexif)
imagesaver_picture_library(ImageSaver::exiv2 exiv2)
