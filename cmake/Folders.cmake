# A folder is the unit of the build: whatever lies in it, at any depth, is compiled.

function(lu_sources_in folder result)
    file(GLOB_RECURSE sources CONFIGURE_DEPENDS "${folder}/*.cpp" "${folder}/*.h" "${folder}/*.ui" "${folder}/*.qrc")
    set(${result} ${sources} PARENT_SCOPE)
endfunction()

# The names of the folders directly below the current one that hold code.
function(lu_code_folders result)
    file(GLOB_RECURSE folders CONFIGURE_DEPENDS RELATIVE "${CMAKE_CURRENT_SOURCE_DIR}" "*.cpp")
    list(FILTER folders INCLUDE REGEX "/")
    list(TRANSFORM folders REPLACE "/.*" "")
    list(REMOVE_DUPLICATES folders)
    set(${result} ${folders} PARENT_SCOPE)
endfunction()

# A shared library of one object library for each folder, named <prefix>_<folder>.
# ROOTS are the folders that its includes start from; a layer cannot see the headers of the layers above it.
function(lu_layer target prefix)
    cmake_parse_arguments(PARSE_ARGV 2 LAYER "QT_TOOLS" "" "ROOTS")
    add_library(${target} SHARED)
    set_target_properties(${target} PROPERTIES INSTALL_RPATH "$ORIGIN")
    target_compile_features(${target} PUBLIC cxx_std_20)
    # This is what keeps a layer from calling one above it. The sanitizers leave their own symbols to the program, also
    # the thread checker, which a build folder of its own asks for in its compiler flags.
    if(NOT LU_SANITIZE AND NOT CMAKE_CXX_FLAGS MATCHES "-fsanitize=")
        target_link_options(${target} PRIVATE LINKER:--no-undefined)
    endif()
    foreach(root ${LAYER_ROOTS})
        target_include_directories(${target} INTERFACE "$<BUILD_INTERFACE:${root}>")
    endforeach()

    lu_code_folders(folders)
    foreach(folder ${folders})
        lu_sources_in(${folder} sources)
        set(objects ${prefix}_${folder})
        add_library(${objects} OBJECT ${sources})
        target_include_directories(${objects} PRIVATE ${LAYER_ROOTS})
        lu_reuse_precompiled_header(${objects} lu_pch)
        if(LAYER_QT_TOOLS)
            set_target_properties(${objects} PROPERTIES AUTOMOC ON AUTOUIC ON)
            # Ninja reruns moc only for files that it saw last time, CMake's own among them. So that a new header is
            # not missed, the list of sources is made one of those.
            set(listing "${CMAKE_CURRENT_BINARY_DIR}/${objects}_sources.cmake")
            file(CONFIGURE OUTPUT "${listing}" CONTENT "# ${sources}\n")
            include("${listing}")
        endif()
        set_target_properties(${objects} PROPERTIES AUTORCC ON)
        target_sources(${target} PRIVATE $<TARGET_OBJECTS:${objects}>)
    endforeach()
endfunction()
