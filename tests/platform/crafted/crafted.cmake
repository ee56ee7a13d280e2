# Compiles the crafted help pages of the help viewer's tests, the deep ones written here, with the help
# compiler that compiles the program's own help file.
file(REMOVE_RECURSE ${WORK})
file(COPY ${SRC}/ DESTINATION ${WORK} PATTERN *.cmake EXCLUDE)
function(nested name times open close)
  string(REPEAT "${open}" ${times} opening)
  string(REPEAT "${close}" ${times} closing)
  file(WRITE ${WORK}/${name}.html "<html><head><title>${name}</title></head><body>${opening}deep${closing}</body></html>\n")
endfunction()
nested(tables4 4 "<table border=1><tr><td>" "</td></tr></table>")
nested(tables25 25 "<table><tr><td>" "</td></tr></table>")
nested(tables3000 3000 "<table><tr><td>" "</td></tr></table>")
nested(lists20000 20000 "<ul><li>" "</li></ul>")
# Each table's closing tags stand inside a quoted attribute, where they close nothing.
nested(tablesquoted 25 "<table><tr><td><a title=\"> </td></tr></table> \">x</a>" "")
execute_process(COMMAND ${CHMCMD} crafted.hhp WORKING_DIRECTORY ${WORK} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT EXISTS ${WORK}/crafted.chm)
  message(FATAL_ERROR "chmcmd failed: ${out} ${err}")
endif()
