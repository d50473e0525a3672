#pragma once

// Holds one long-lived service: created on first use, kept for the life of the process.
template <typename T>
class TSingleton {
public:
    static T* getInstance() {
        static T* instance = new T();
        return instance;
    }

protected:
    TSingleton() = default;
    TSingleton(const TSingleton&) = delete;
    TSingleton& operator=(const TSingleton&) = delete;
};
