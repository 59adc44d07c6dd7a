# The release date of this version, QUORBEL_RELEASE_DATE (YYYY-MM-DD, set
# beside the version in the top-level CMakeLists.txt), as the Debian
# changelog writes it: QUORBEL_RELEASE_CHANGELOG_DATE, such as
# "Tue, 22 Dec 2026 00:00:00 +0000". The manual page and the metainfo take
# the date as it is.

if(NOT QUORBEL_RELEASE_DATE MATCHES "^([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])$")
  message(FATAL_ERROR "QUORBEL_RELEASE_DATE is '${QUORBEL_RELEASE_DATE}', not a date YYYY-MM-DD")
endif()
set(release_date_parts ${CMAKE_MATCH_1} ${CMAKE_MATCH_2} ${CMAKE_MATCH_3})

# The days from 1970-01-01 to the date, by the civil calendar's 400-year
# cycle, which starts in March so that a leap day ends its year.
function(quorbel_days_since_epoch year month day out)
  if(month LESS_EQUAL 2)
    math(EXPR year "${year} - 1")
    math(EXPR month "${month} + 9")
  else()
    math(EXPR month "${month} - 3")
  endif()
  math(EXPR era "${year} / 400")
  math(EXPR year_of_era "${year} - ${era} * 400")
  math(EXPR day_of_year "(153 * ${month} + 2) / 5 + ${day} - 1")
  math(EXPR day_of_era
    "${year_of_era} * 365 + ${year_of_era} / 4 - ${year_of_era} / 100 + ${day_of_year}")
  math(EXPR days "${era} * 146097 + ${day_of_era} - 719468")
  set(${out} ${days} PARENT_SCOPE)
endfunction()

# string(TIMESTAMP) formats SOURCE_DATE_EPOCH where it is set, in English
# whatever the locale: set for this call alone.
quorbel_days_since_epoch(${release_date_parts} release_days)
set(caller_epoch "$ENV{SOURCE_DATE_EPOCH}")
math(EXPR release_seconds "${release_days} * 86400")
set(ENV{SOURCE_DATE_EPOCH} ${release_seconds})
string(TIMESTAMP QUORBEL_RELEASE_CHANGELOG_DATE "%a, %d %b %Y 00:00:00 +0000" UTC)
if(caller_epoch STREQUAL "")
  unset(ENV{SOURCE_DATE_EPOCH})
else()
  set(ENV{SOURCE_DATE_EPOCH} "${caller_epoch}")
endif()
