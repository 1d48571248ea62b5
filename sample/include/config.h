/* Build settings of the sample: one place for the knobs. */
#ifndef SAMPLE_CONFIG_H
#define SAMPLE_CONFIG_H

#define SAMPLE_VERSION_MAJOR 1
#define SAMPLE_VERSION_MINOR 4
#define SAMPLE_VERSION ((SAMPLE_VERSION_MAJOR << 8) | SAMPLE_VERSION_MINOR)

#ifndef SAMPLE_VERBOSE
#define SAMPLE_VERBOSE 0
#endif

#if defined(__linux__) && SAMPLE_VERBOSE
#define SAMPLE_LOG_PREFIX "sample(linux): "
#elif SAMPLE_VERBOSE
#define SAMPLE_LOG_PREFIX "sample: "
#else
#define SAMPLE_LOG_PREFIX ""
#endif

#define SAMPLE_MAX_SHAPES 16

#endif
