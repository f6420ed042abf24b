# Our own code is compiled with -Wall -Wextra. The project's scripts and CI make
# those warnings errors (VORLA_WERROR=ON); a plain cmake build, as a distribution
# runs it with its own compiler, does not, so a warning a newer compiler adds never
# stops it. Third-party sources (the VST 3 SDK) get neither.
option(VORLA_WERROR "Treat warnings in the project's own code as errors" OFF)

function(vorla_own_code target)
  target_compile_options(${target} PRIVATE -Wall -Wextra $<$<BOOL:${VORLA_WERROR}>:-Werror>)
endfunction()
