/* Visibility of the names that hosts link against. */
#ifndef TVX_API_H
#define TVX_API_H

#ifndef TVX_API
#define TVX_API __attribute__((visibility("default")))
#endif

#endif
