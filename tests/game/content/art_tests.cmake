# The picture generator: catalog coverage, layout sizes, encodings and byte-for-byte repeatability.
if(TARGET qm_artlib)
  qm_add_test_suite(test_content_art SOURCES art_test.cpp LIBS qm_artlib)
endif()
