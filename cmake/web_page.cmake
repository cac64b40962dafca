# vq_web_page(DIR): the page the browser build is opened with, laid out in DIR beside the game's
# module: index.html (app/web/shell.html with the project's version written in), its style sheet
# and its script. configure_file keeps them current: an edit re-runs the configure step.
function(vq_web_page dir)
  set(source ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/../app/web)
  configure_file(${source}/shell.html ${dir}/index.html @ONLY)
  configure_file(${source}/page.css ${dir}/page.css COPYONLY)
  configure_file(${source}/page.js ${dir}/page.js COPYONLY)
endfunction()
