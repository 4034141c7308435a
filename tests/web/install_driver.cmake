# cmake -DNPM=npm -DLOCKFILE=tests/web/package-lock.json -DDESTINATION=DIR -P install_driver.cmake
# The browser test's driver, installed by `npm ci` from LOCKFILE (and the
# package.json beside it) into DESTINATION/node_modules, packages that npm's
# cache holds taken from there; DESTINATION/installed-package-lock.json, a
# copy of LOCKFILE written last, marks the install as done. Where npm fails
# (as it does where it cannot reach its registry), this step fails and says
# so; the next build tries again.
file(REMOVE ${DESTINATION}/installed-package-lock.json)
get_filename_component(folder ${LOCKFILE} DIRECTORY)
file(MAKE_DIRECTORY ${DESTINATION})
file(COPY ${folder}/package.json ${LOCKFILE} DESTINATION ${DESTINATION})
execute_process(COMMAND ${NPM} ci --prefer-offline --no-audit --no-fund --loglevel=error
                WORKING_DIRECTORY ${DESTINATION}
                RESULT_VARIABLE status OUTPUT_QUIET ERROR_VARIABLE error ERROR_STRIP_TRAILING_WHITESPACE)
if(NOT status EQUAL 0)
  message(NOTICE "${error}")
  message(FATAL_ERROR
    "npm could not install the browser test's driver (playwright-core) from ${LOCKFILE}, "
    "as it says above. Only the page's browser test (web.page) needs it: the programs and the page are built. "
    "Build again where npm reaches its registry, or where its cache holds the packages of that lockfile.")
endif()
file(READ ${LOCKFILE} lock)
file(WRITE ${DESTINATION}/installed-package-lock.json "${lock}")
