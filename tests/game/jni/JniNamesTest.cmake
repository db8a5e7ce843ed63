# cmake -DQM_SOURCE_DIR=... -P JniNamesTest.cmake: the exported native names of the JNI host.
# With -DREFUSE=name it checks a name that must stop the configure step (the test expects failure).
include(${QM_SOURCE_DIR}/game/jni/JniNames.cmake)

if(DEFINED REFUSE)
  qm_jni_class_name(ignored "${REFUSE}")
  return()
endif()

set(cases
  "org/quellmark/app/QuellmarkActivity=org_quellmark_app_QuellmarkActivity"
  "org.quellmark.app.QuellmarkActivity=org_quellmark_app_QuellmarkActivity"
  "com/my_studio/Game_Host=com_my_1studio_Game_1Host"
  "com/example/Outer$Inner=com_example_Outer_00024Inner"
  "Top=Top")
set(failed 0)
foreach(case IN LISTS cases)
  string(FIND "${case}" "=" at)
  string(SUBSTRING "${case}" 0 ${at} name)
  math(EXPR from "${at} + 1")
  string(SUBSTRING "${case}" ${from} -1 expected)
  qm_jni_mangle(got "${name}")
  if(NOT got STREQUAL expected)
    message(SEND_ERROR "${name}: expected ${expected}, got ${got}")
    set(failed 1)
  endif()
endforeach()
if(failed)
  message(FATAL_ERROR "JNI name mangling is wrong")
endif()
