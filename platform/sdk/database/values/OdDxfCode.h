#pragma once

/// What a DXF group code, or one of OdResBuf's own type codes, says about its value.
namespace OdDxfCode {

enum class Type {
    None, ///< An unknown code, or a marker without a value.
    String,
    Bool,
    Int8,
    Int16,
    Int32,
    Int64,
    Double,
    Point, ///< In a file, the x of a point whose y and z follow under the codes 10 and 20 above.
    Binary,
    Handle,   ///< A handle that stays as it is when objects are cloned.
    ObjectId, ///< In a file, the handle of the object.
    Color,
};

Type typeOf(int code);

constexpr bool isInteger(Type type)
{
    return type >= Type::Bool && type <= Type::Int64;
}

} // namespace OdDxfCode
