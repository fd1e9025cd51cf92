# The consumer program under examples/consumer, built against this build's installation and
# against the sources, as users of Tickrow build it. Not under the sanitizers: the consumer
# would need their flags too.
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
