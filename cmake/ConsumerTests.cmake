# The consumer program under examples/consumer, built against this build's installation and
# against the sources, and the other examples, built against the installation, as users of
# Tickrow build them. Not under the sanitizers: the programs would need their flags too.
if(TICKROW_SANITIZE OR TICKROW_SANITIZE_THREAD OR TICKROW_FUZZ)
  return()
endif()
set(consumer_check ${PROJECT_SOURCE_DIR}/examples/consumer/check.sh)
add_test(NAME Consumer.FindPackageAndPkgConfig
         COMMAND bash ${consumer_check} install ${PROJECT_BINARY_DIR} ${PROJECT_BINARY_DIR}/consumer-install)
add_test(NAME Consumer.AddSubdirectory
         COMMAND bash ${consumer_check} subdirectory ${PROJECT_SOURCE_DIR} ${PROJECT_BINARY_DIR}/consumer-subdirectory)
# Each builds with CONSUMER_JOBS compilers, which CTest counts against its -j.
set_tests_properties(Consumer.FindPackageAndPkgConfig Consumer.AddSubdirectory PROPERTIES
  TIMEOUT 1200 PROCESSORS 3 ENVIRONMENT CONSUMER_JOBS=3)

# The examples under examples/, built once against this build's installation, then each run.
set(examples_check ${PROJECT_SOURCE_DIR}/examples/check.sh)
set(examples_work ${PROJECT_BINARY_DIR}/examples-install)
add_test(NAME Examples.BuildAgainstInstall
         COMMAND bash ${examples_check} build ${PROJECT_BINARY_DIR} ${examples_work})
set_tests_properties(Examples.BuildAgainstInstall PROPERTIES
  FIXTURES_SETUP TickrowExamples TIMEOUT 1200 PROCESSORS 3 ENVIRONMENT EXAMPLES_JOBS=3)
foreach(case SqliteTicks:sqlite-ticks ExtendedGrid:extended-grid DateForm:date-form)
  string(REPLACE ":" ";" case ${case})
  list(GET case 0 test_name)
  list(GET case 1 example)
  add_test(NAME Examples.${test_name} COMMAND bash ${examples_check} run ${examples_work} ${example})
  set_tests_properties(Examples.${test_name} PROPERTIES FIXTURES_REQUIRED TickrowExamples TIMEOUT 120)
endforeach()
