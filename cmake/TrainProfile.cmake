# Runs the instrumented program over copies of our own test inputs, so that
# the optimised build knows which branches a conversion takes. Run with cmake -P; the variables are:
#   TRAINER  the instrumented kestrel program
#   SOURCE   the source tree
#   FOLDERS  the folders of the source tree to train on, separated by ","
#   WORK     a directory of the build to copy the inputs into
#   DATA     where the instrumented program writes its profile
#   STAMP    touched when the profile is complete
file(REMOVE_RECURSE "${WORK}" "${DATA}")
file(MAKE_DIRECTORY "${WORK}")
string(REPLACE "," ";" folders "${FOLDERS}")
foreach(folder IN LISTS folders)
  file(COPY "${SOURCE}/${folder}" DESTINATION "${WORK}")
endforeach()
file(GLOB_RECURSE inputs "${WORK}/*.bas" "${WORK}/*.cls" "${WORK}/*.frm" "${WORK}/*.ctl")
list(SORT inputs)
# Modules with faults are among the inputs: a run that reports them still
# trains. Only a program that cannot run at all fails the build.
execute_process(COMMAND "${TRAINER}" ${inputs}
                OUTPUT_QUIET ERROR_QUIET RESULT_VARIABLE status)
if(NOT status MATCHES "^[0-2]$")
  message(FATAL_ERROR "training run of ${TRAINER} failed: ${status}")
endif()
file(TOUCH "${STAMP}")
