# The host activity class and the native names that follow from it.
#
# qm_jni_class_name(OUT name): the class in JNI form ("org/quellmark/app/QuellmarkActivity"); dots
# are taken as slashes. A name that is no Java class name stops the configure step.
# qm_jni_mangle(OUT name): the class as it appears in an exported native name, by the JNI rule:
# "/" -> "_", "_" -> "_1", "$" -> "_00024"; letters and digits stay.

function(qm_jni_class_name out name)
  string(REPLACE "." "/" name "${name}")
  set(ident "[A-Za-z_$][A-Za-z0-9_$]*")
  if(NOT name MATCHES "^(${ident}/)*${ident}$")
    message(FATAL_ERROR "QM_HOST_ACTIVITY_CLASS '${name}' is not a Java class name like org/quellmark/app/QuellmarkActivity "
                        "(ASCII letters, digits, '_' and '$' only)")
  endif()
  set(${out} "${name}" PARENT_SCOPE)
endfunction()

function(qm_jni_mangle out name)
  qm_jni_class_name(name "${name}")
  set(result "")
  string(LENGTH "${name}" length)
  math(EXPR last "${length} - 1")
  foreach(i RANGE 0 ${last})
    string(SUBSTRING "${name}" ${i} 1 c)
    if(c STREQUAL "/")
      string(APPEND result "_")
    elseif(c STREQUAL "_")
      string(APPEND result "_1")
    elseif(c STREQUAL "$")
      string(APPEND result "_00024")
    else()
      string(APPEND result "${c}")
    endif()
  endforeach()
  set(${out} "${result}" PARENT_SCOPE)
endfunction()
