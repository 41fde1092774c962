/*
 * Stores one process-wide helper pointer, null until set; setting it replaces the former without
 * deleting it.
 */
#include "core/host/LuCustomImageTransform.h"

CLuCustomImageTransformHelper* global_custom_image_transform_helper = nullptr;

CLuCustomImageTransformHelper* GetCustomImageTransformHelper()
{
    return global_custom_image_transform_helper;
}

void SetCustomImageTransformHelper(CLuCustomImageTransformHelper* helper)
{
    global_custom_image_transform_helper = helper;
}
