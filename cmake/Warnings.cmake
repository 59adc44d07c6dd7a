# One place for the compiler warnings every target of ours builds with.
# Whether they are errors is left to CMAKE_COMPILE_WARNING_AS_ERROR, which
# the CI preset turns on.
function(quorbel_set_warnings target)
  target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic
    -Wshadow -Wconversion -Wsign-conversion -Wold-style-cast)
endfunction()
