#pragma once

/// How a system variable's own prompt ends, with a LuResult: kNormal too is thrown, for a value that is to be written.
/// It is no OdError, which stands for a failure.
class CLuSetVarException {
public:
    explicit CLuSetVarException(int code) : m_code(code) {}

    int GetCode() const { return m_code; }

private:
    int m_code;
};
