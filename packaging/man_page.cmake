# Writes a manual page from a program's --help text, so the two never say
# different things. Run at build time:
#   cmake -DPROGRAM=<built program> -DNAME=<name> -DVERSION=<x.y> -DOUT=<file.1> -P man_page.cmake
# The help text's first line is "NAME - what it is"; the rest is kept as it
# is laid out, in a no-fill block.
cmake_minimum_required(VERSION 3.20)

execute_process(COMMAND ${PROGRAM} --help
  OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${PROGRAM} --help gave status ${status}")
endif()

# roff: a backslash is written \e, a minus \-, and a line may not begin with
# a dot or an apostrophe.
string(REPLACE "\\" "\\e" help "${help}")
string(REPLACE "-" "\\-" help "${help}")
string(REGEX REPLACE "\n([.'])" "\n\\\\&\\1" help "\n${help}")
string(REGEX REPLACE "^\n" "" help "${help}")
string(FIND "${help}" "\n" first_end)
string(SUBSTRING "${help}" 0 ${first_end} name_line)
math(EXPR rest_start "${first_end} + 1")
string(SUBSTRING "${help}" ${rest_start} -1 body)
string(REGEX REPLACE "^\n+" "" body "${body}")
string(TOUPPER "${NAME}" title)

file(WRITE ${OUT}
".TH ${title} 1 \"\" \"Zentrel ${VERSION}\" \"Zentrel rover logger\"\n"
".SH NAME\n"
"${name_line}\n"
".SH DESCRIPTION\n"
".nf\n"
"${body}"
".fi\n"
".SH SEE ALSO\n"
".BR zentrellog (1),\n"
".BR zentrel (1),\n"
".BR IFDIAL (1),\n"
".BR gravlin (1),\n"
".BR tarnwick (1),\n"
".BR horalix (1)\n"
)
