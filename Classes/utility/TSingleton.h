#pragma once

// Holds one long-lived service: created on first use, kept for the life of the process.
template <typename T>
class TSingleton {
public:
    static T* getInstance() {
        if (!mpInstance) mpInstance = new T();
        return mpInstance;
    }

protected:
    TSingleton() = default;
    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;

private:
    static inline T* mpInstance = nullptr;
};
