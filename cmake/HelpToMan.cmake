# Writes a tool's manual page from its own --help text, so the page says what the
# tool says and cannot fall behind it:
#   cmake -DTOOL=<program> -DNAME=<name> -DSUMMARY=<one line> -DVERSION=<version>
#         -DOUTPUT=<file.1> -P HelpToMan.cmake
# The help text is read as the tools print it: "usage:" lines (and lines that go on
# with the tool's name) are the synopsis; a line that starts with two spaces and a
# dash is an option, its description after two or more spaces, continued by lines
# indented further; every other line is running text, blank lines parting paragraphs.
cmake_policy(VERSION 3.25)
execute_process(COMMAND ${TOOL} --help OUTPUT_VARIABLE help RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR help STREQUAL "")
  message(FATAL_ERROR "${TOOL} --help failed (${status})")
endif()

# roff takes a leading dot or quote as a request and a backslash as an escape; dashes
# in options are written \- so that they can be searched for and copied.
function(roff_text text out)
  string(REPLACE "\\" "\\e" text "${text}")
  string(REPLACE "-" "\\-" text "${text}")
  string(REGEX REPLACE "^([.'])" "\\\\&\\1" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

string(TOUPPER "${NAME}" title)
string(TIMESTAMP date "%Y-%m-%d" UTC)  # SOURCE_DATE_EPOCH, when set, for a reproducible page
set(synopsis "")
set(description "")
set(options "")
set(section "")
string(REPLACE ";" "\\;" help "${help}")
string(REPLACE "\n" ";" lines "${help}")
foreach(line IN LISTS lines)
  if(line MATCHES "^usage: +(.*)$")
    roff_text("${CMAKE_MATCH_1}" text)
    string(APPEND synopsis "${text}\n")
    set(section synopsis)
  elseif(line MATCHES "^ +(${NAME} .*)$" AND section STREQUAL "synopsis")
    roff_text("${CMAKE_MATCH_1}" text)
    string(APPEND synopsis "${text}\n")
  elseif(line MATCHES "^  (-[^ ]*( [^ ]+)*)  +(.*)$")
    roff_text("${CMAKE_MATCH_1}" option)
    roff_text("${CMAKE_MATCH_3}" text)
    string(APPEND options ".TP\n.B ${option}\n${text}\n")
    set(section options)
  elseif(line MATCHES "^   +(.*)$" AND section STREQUAL "options")
    roff_text("${CMAKE_MATCH_1}" text)
    string(APPEND options "${text}\n")
  elseif(line STREQUAL "")
    if(section STREQUAL "description")
      string(APPEND description ".PP\n")
    endif()
  else()
    roff_text("${line}" text)
    string(APPEND description "${text}\n")
    set(section description)
  endif()
endforeach()

file(WRITE "${OUTPUT}.partial"
  ".\\\" Made by the build from ${NAME} --help: change the help text, not this.\n"
  ".TH ${title} 1 \"${year}\" \"${NAME} ${VERSION}\" \"User Commands\"\n"
  ".SH NAME\n${NAME} \\- ${SUMMARY}\n"
  ".SH SYNOPSIS\n.nf\n${synopsis}.fi\n"
  ".SH DESCRIPTION\n${description}"
  ".SH OPTIONS\n${options}")
file(RENAME "${OUTPUT}.partial" "${OUTPUT}")
