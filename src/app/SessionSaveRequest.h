#pragma once
// What the answer to a session manager's request to save needs of the request: whether the user
// may be asked now, and a way to say that the session should not end. Qt's QSessionManager is
// made by the session alone; main() hands the program the request through this, so that the
// answer (App::CommitDataRequested) is the same whoever asks.
class SessionSaveRequest {
public:
    virtual ~SessionSaveRequest() = default;
    // Whether the program may ask the user now; the session manager may say no.
    virtual bool allowsInteraction() = 0;
    // Asks the session manager not to end the session.
    virtual void cancel() = 0;
};
