/* HEAP.C: frees as programs of the period did, which DOS's heap let pass: a static
   array, a pointer twice, a realloc of a freed block. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static char table[64];

int main(void)
{
    char *name = malloc(32);
    char *copy, *grown;

    strcpy(name, "kept");
    free(table);
    copy = strdup(name);
    free(copy);
    free(copy);
    grown = realloc(copy, 8);
    strcpy(grown, "new");
    name = realloc(name, 4000);
    printf("%s %s %s\n", name, grown, table[0] ? "touched" : "clean");
    free(grown);
    free(name);
    return 0;
}
