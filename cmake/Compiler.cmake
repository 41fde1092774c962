# Compiler, linker and cache settings. They are the same for every target, which lets all share a precompiled header.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/bin")
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY "${PROJECT_BINARY_DIR}/lib")
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)

add_compile_options(-fPIC -fno-semantic-interposition -Wall -Wextra -Werror)
add_compile_definitions(QT_CORE_LIB QT_GUI_LIB QT_WIDGETS_LIB $<$<NOT:$<CONFIG:Debug>>:QT_NO_DEBUG>)
include_directories(SYSTEM ${Qt5Widgets_INCLUDE_DIRS})
add_link_options(-fuse-ld=mold)

if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
else()
    # Designated initialisers that leave members at their defaults are meant to.
    add_compile_options(-Wno-missing-field-initializers)
endif()

if(LU_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        # The coverage that guides the fuzzers.
        add_compile_options(-fsanitize=fuzzer-no-link)
    endif()
endif()

find_program(CCACHE ccache)
if(CCACHE)
    set(CMAKE_CXX_COMPILER_LAUNCHER env "CCACHE_BASEDIR=${PROJECT_SOURCE_DIR}" CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_PCH_EXTSUM=1 CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()

# A target that only holds a precompiled header for others to reuse.
function(lu_precompiled_header target)
    set(source "${PROJECT_BINARY_DIR}/${target}.cpp")
    file(CONFIGURE OUTPUT "${source}" CONTENT "")
    add_library(${target} OBJECT "${source}")
    target_precompile_headers(${target} PRIVATE ${ARGN})

    # The compiled header names its own folder. So it is not cached, and the cache knows it by what went into it:
    # that way checkouts share their object files.
    set_target_properties(${target} PROPERTIES CXX_COMPILER_LAUNCHER "")
    foreach(extension pch gch)
        file(CONFIGURE OUTPUT "CMakeFiles/${target}.dir/cmake_pch.hxx.${extension}.sum"
             CONTENT "${CMAKE_CXX_COMPILER_VERSION} ${Qt5_VERSION} ${ARGN}")
    endforeach()
    set(header "${CMAKE_CURRENT_BINARY_DIR}/CMakeFiles/${target}.dir/cmake_pch.hxx")
    set_target_properties(${target} PROPERTIES LU_PRECOMPILED_HEADER "${header}")

    # Ninja compiles a target's sources without waiting for the targets it depends on, but not before a custom target
    # it depends on is done: this one is done when the compiled header is written.
    if(CMAKE_CXX_COMPILER_ID STREQUAL "Clang")
        set(compiled "${header}.pch")
    else()
        set(compiled "${header}.gch")
    endif()
    add_custom_target(${target}_written DEPENDS "${compiled}")
endfunction()

# Starts every source of a target with the header that another holds precompiled. The header is named by a plain
# -include, beside which both compilers find the compiled file: the cache makes that path relative to the checkout, as
# it cannot do for the path CMake's own reuse hands Clang, and so checkouts share their object files.
function(lu_reuse_precompiled_header target holder)
    get_target_property(header ${holder} LU_PRECOMPILED_HEADER)
    add_dependencies(${target} ${holder}_written)
    target_compile_options(${target} PRIVATE -Winvalid-pch "SHELL:-include ${header}")
endfunction()

set(LU_COMMON_HEADERS
    <algorithm> <array> <atomic> <cmath> <cstdint> <functional> <map> <memory> <mutex> <numbers> <numeric> <optional>
    <set> <span> <string> <string_view> <unordered_map> <unordered_set> <utility> <variant> <vector>
    <QtCore/QtCore> <QtGui/QtGui> <QtWidgets/QtWidgets>)
lu_precompiled_header(lu_pch ${LU_COMMON_HEADERS})
