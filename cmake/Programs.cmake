# Builds the programs under roms/ for the consoles' own processors, into build/roms/.

set(VEXA_ROM_SOURCE_DIR ${PROJECT_SOURCE_DIR}/roms)
set(VEXA_ROM_DIR ${PROJECT_BINARY_DIR}/roms)
file(MAKE_DIRECTORY ${VEXA_ROM_DIR})

set(VEXA_m68k_TOOLS m68k-linux-gnu-)
set(VEXA_m68k_AS_FLAGS -m68000 --register-prefix-optional)
set(VEXA_m68k_LD_FLAGS -z noexecstack --no-warn-rwx-segments)
set(VEXA_m68k_C_FLAGS -m68000 -O2 -std=gnu11 -ffreestanding -fno-pic -fomit-frame-pointer
    -fno-asynchronous-unwind-tables -Wall -Wextra -Werror --param=min-pagesize=0)
set(VEXA_sh2_TOOLS sh-elf-)
set(VEXA_sh2_AS_FLAGS --isa=sh2 --big)
set(VEXA_sh2_LD_FLAGS -EB)
set(VEXA_z80_TOOLS z80-unknown-coff-)
set(VEXA_z80_AS_FLAGS -march=z80+full)

add_custom_target(roms ALL)

# Makes a file that a custom command of this directory writes to build/roms/ part of the `roms` target.
function(vexa_add_rom_file name)
    string(MAKE_C_IDENTIFIER "rom_${name}" target)
    add_custom_target(${target} DEPENDS ${VEXA_ROM_DIR}/${name})
    add_dependencies(roms ${target})
    foreach(part IN LISTS ARGN)
        string(MAKE_C_IDENTIFIER "rom_${part}" part_target)
        add_dependencies(${target} ${part_target})
    endforeach()
endfunction()

# vexa_add_program(NAME CPU m68k|sh2|z80 SOURCES file... [LINKER_SCRIPT file | ORIGIN address]
#                  [DEFINES name=value...] [EMBEDS program...] [SIZE bytes])
#
# Assembles .s files and compiles .c files, links them in the order given and writes the raw image to
# build/roms/NAME, padded to SIZE. Sources can include from their own folder and from roms/, and can
# .incbin the programs named under EMBEDS.
function(vexa_add_program name)
    cmake_parse_arguments(ARG "" "CPU;LINKER_SCRIPT;ORIGIN;SIZE" "SOURCES;DEFINES;EMBEDS" ${ARGN})
    set(tools ${VEXA_${ARG_CPU}_TOOLS})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/objects/${name})
    get_filename_component(output_dir ${VEXA_ROM_DIR}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${work} ${output_dir})
    list(TRANSFORM ARG_EMBEDS PREPEND ${VEXA_ROM_DIR}/ OUTPUT_VARIABLE embedded)

    set(objects)
    foreach(source IN LISTS ARG_SOURCES)
        get_filename_component(source ${source} ABSOLUTE)
        get_filename_component(folder ${source} DIRECTORY)
        get_filename_component(file ${source} NAME)
        set(object ${work}/${file}.o)
        if(source MATCHES "\\.c$")
            list(TRANSFORM ARG_DEFINES PREPEND -D OUTPUT_VARIABLE defines)
            set(command ${tools}gcc ${VEXA_${ARG_CPU}_C_FLAGS} -c -MD -MF ${object}.d)
        else()
            list(TRANSFORM ARG_DEFINES PREPEND --defsym= OUTPUT_VARIABLE defines)
            set(command ${tools}as ${VEXA_${ARG_CPU}_AS_FLAGS} --fatal-warnings --MD ${object}.d)
        endif()
        add_custom_command(OUTPUT ${object}
            COMMAND ${command} ${defines} -I${folder} -I${VEXA_ROM_SOURCE_DIR} -I${VEXA_ROM_DIR}
                    -o ${object} ${source}
            DEPENDS ${source} ${embedded}
            DEPFILE ${object}.d
            COMMENT "Building ${file} for ${name}"
            VERBATIM)
        list(APPEND objects ${object})
    endforeach()

    if(ARG_LINKER_SCRIPT)
        get_filename_component(script ${ARG_LINKER_SCRIPT} ABSOLUTE)
        set(layout -T ${script})
    else()
        if(NOT DEFINED ARG_ORIGIN)
            set(ARG_ORIGIN 0)
        endif()
        set(script ${VEXA_ROM_SOURCE_DIR}/flat.ld)
        set(layout --defsym=ORIGIN_ADDRESS=${ARG_ORIGIN} -T ${script})
    endif()
    if(ARG_SIZE)
        set(pad COMMAND truncate --size=>${ARG_SIZE} ${VEXA_ROM_DIR}/${name})
    endif()
    add_custom_command(OUTPUT ${VEXA_ROM_DIR}/${name}
        COMMAND ${tools}ld ${VEXA_${ARG_CPU}_LD_FLAGS} ${layout} -o ${work}/linked ${objects}
        COMMAND ${tools}objcopy -O binary ${work}/linked ${VEXA_ROM_DIR}/${name}
        ${pad}
        DEPENDS ${objects} ${script}
        COMMENT "Linking roms/${name}"
        VERBATIM)
    vexa_add_rom_file(${name} ${ARG_EMBEDS})
endfunction()

# vexa_add_sdcc_program(NAME SOURCES file... CODE address DATA address SIZE bytes [DEFINES name=value...])
#
# The same for Z80 programs in C. The first source is the start-up code, in the syntax of sdcc's assembler.
# Sources can include the headers of their own folder.
function(vexa_add_sdcc_program name)
    cmake_parse_arguments(ARG "" "CODE;DATA;SIZE" "SOURCES;DEFINES" ${ARGN})
    set(work ${CMAKE_CURRENT_BINARY_DIR}/objects/${name})
    get_filename_component(output_dir ${VEXA_ROM_DIR}/${name} DIRECTORY)
    file(MAKE_DIRECTORY ${work} ${output_dir})
    list(TRANSFORM ARG_DEFINES PREPEND -D)

    set(objects)
    foreach(source IN LISTS ARG_SOURCES)
        get_filename_component(source ${source} ABSOLUTE)
        get_filename_component(folder ${source} DIRECTORY)
        get_filename_component(file ${source} NAME_WE)
        file(GLOB headers ${folder}/*.h)
        set(object ${work}/${file}.rel)
        if(source MATCHES "\\.c$")
            set(command sdcc -mz80 --std-sdcc11 --Werror ${ARG_DEFINES} -c)
        else()
            set(command sdasz80 -g)
        endif()
        add_custom_command(OUTPUT ${object}
            COMMAND ${command} -o ${object} ${source}
            DEPENDS ${source} ${headers}
            COMMENT "Building ${file} for ${name}"
            VERBATIM)
        list(APPEND objects ${object})
    endforeach()

    add_custom_command(OUTPUT ${VEXA_ROM_DIR}/${name}
        COMMAND sdcc -mz80 --no-std-crt0 --code-loc ${ARG_CODE} --data-loc ${ARG_DATA} -o ${work}/linked.ihx
                ${objects}
        COMMAND makebin -s ${ARG_SIZE} ${work}/linked.ihx ${VEXA_ROM_DIR}/${name}
        DEPENDS ${objects}
        COMMENT "Linking roms/${name}"
        VERBATIM)
    vexa_add_rom_file(${name})
endfunction()
