#pragma once

// The eye tracker's stream engine library, as far as the gaze thread uses
// it: the C types and function signatures of the calls it makes, and the
// result values it tells apart (success, timed out, anything else). The
// library is loaded at run time; these are the shapes its exports are
// called through. The project's stand-in tracker implements the same
// declarations for the tests.

#include <cstdint>

extern "C" {

typedef struct tobii_api_t tobii_api_t;
typedef struct tobii_device_t tobii_device_t;

typedef int tobii_error_t;
enum {
  TOBII_ERROR_NO_ERROR = 0,
  TOBII_ERROR_TIMED_OUT = 6,
};

typedef int tobii_field_of_use_t;
enum { TOBII_FIELD_OF_USE_INTERACTIVE = 1 };

typedef int tobii_validity_t;
enum { TOBII_VALIDITY_INVALID = 0, TOBII_VALIDITY_VALID = 1 };

typedef struct tobii_gaze_point_t {
  int64_t timestamp_us;
  tobii_validity_t validity;
  float position_xy[2];  // 0..1 across the display
} tobii_gaze_point_t;

// Neither is used: the library runs with its own allocator and no log.
typedef struct tobii_custom_alloc_t tobii_custom_alloc_t;
typedef struct tobii_custom_log_t tobii_custom_log_t;

typedef void (*tobii_device_url_receiver_t)(char const* url, void* user_data);
typedef void (*tobii_gaze_point_callback_t)(tobii_gaze_point_t const* gaze_point, void* user_data);

typedef tobii_error_t (*tobii_api_create_fn)(tobii_api_t** api,
                                             tobii_custom_alloc_t const* custom_alloc,
                                             tobii_custom_log_t const* custom_log);
typedef tobii_error_t (*tobii_api_destroy_fn)(tobii_api_t* api);
typedef tobii_error_t (*tobii_enumerate_local_device_urls_fn)(tobii_api_t* api,
                                                              tobii_device_url_receiver_t receiver,
                                                              void* user_data);
typedef tobii_error_t (*tobii_device_create_fn)(tobii_api_t* api, char const* url,
                                                tobii_field_of_use_t field_of_use,
                                                tobii_device_t** device);
typedef tobii_error_t (*tobii_device_destroy_fn)(tobii_device_t* device);
typedef tobii_error_t (*tobii_gaze_point_subscribe_fn)(tobii_device_t* device,
                                                       tobii_gaze_point_callback_t callback,
                                                       void* user_data);
typedef tobii_error_t (*tobii_gaze_point_unsubscribe_fn)(tobii_device_t* device);
typedef tobii_error_t (*tobii_wait_for_callbacks_fn)(int device_count,
                                                     tobii_device_t* const* devices);
typedef tobii_error_t (*tobii_device_process_callbacks_fn)(tobii_device_t* device);
typedef tobii_error_t (*tobii_device_reconnect_fn)(tobii_device_t* device);

}  // extern "C"
