# Every target of ours links r01_options: one place for warnings and sanitizers.
add_library(r01_options INTERFACE)
target_compile_options(r01_options INTERFACE -Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor
  -Wold-style-cast -Wcast-align -Woverloaded-virtual -Wnull-dereference)
target_compile_definitions(r01_options INTERFACE QT_NO_KEYWORDS)
if(WIN32)
  # <windows.h> without its min/max macros and rarely used parts; its W functions by default.
  target_compile_definitions(r01_options INTERFACE NOMINMAX WIN32_LEAN_AND_MEAN UNICODE _UNICODE)
endif()
if(R01_WERROR)
  target_compile_options(r01_options INTERFACE -Werror)
endif()
if(R01_SANITIZE)
  target_compile_options(r01_options INTERFACE -fsanitize=address,undefined -fno-omit-frame-pointer
    -fno-sanitize-recover=undefined)
  target_link_options(r01_options INTERFACE -fsanitize=address,undefined)
endif()
