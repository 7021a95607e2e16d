# The page's own files into the site: index.html and page/page.css with the title picture's name
# filled in from the asset catalogue (tirpa-catalogue --title), page/*.js as they are.
#   cmake -DCATALOGUE=PROGRAM [-DEMULATOR=RUNNER] -DSOURCE=WEB_DIR -DSITE=SITE_DIR -P page_files.cmake
# The site's pictures must be in place: the name is checked against them.
execute_process(COMMAND ${EMULATOR} ${CATALOGUE} --title RESULT_VARIABLE status
                OUTPUT_VARIABLE TB_TITLE_PICTURE OUTPUT_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0 OR TB_TITLE_PICTURE STREQUAL "")
  message(FATAL_ERROR "tirpa-catalogue --title named no title picture (status ${status})")
endif()
if(NOT EXISTS "${SITE}/${TB_TITLE_PICTURE}")
  message(FATAL_ERROR "the title picture ${TB_TITLE_PICTURE} is not among the site's files in ${SITE}")
endif()
configure_file(${SOURCE}/index.html.in ${SITE}/index.html @ONLY)
configure_file(${SOURCE}/page/page.css.in ${SITE}/page/page.css @ONLY)
file(GLOB scripts ${SOURCE}/page/*.js)
file(COPY ${scripts} DESTINATION ${SITE}/page)
