# vadizi_draw_png(<svg> <size> <png>)
# Draws <svg> as a <size> px square PNG at <png> at build time; both the
# installed theme icons and the pictures built into the program come from it.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)

function(vadizi_draw_png svg size png)
  get_filename_component(folder ${png} DIRECTORY)
  get_filename_component(file ${png} NAME)
  add_custom_command(OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${folder}
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} -o ${png} ${svg}
    DEPENDS ${svg}
    COMMENT "Drawing ${file} at ${size} px")
endfunction()
